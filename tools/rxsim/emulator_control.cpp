// The control channel: one instruction per line on stdin, one answer line on stdout
// ("ok " + the instruction, "error " + the reason, or the stats line).
#include "tools/rxsim/emulator.h"

#include "tools/rxsim/wire_text.h"

namespace rxsim {

namespace {

QList<QByteArray> splitWords(QByteArrayView line) {
    QList<QByteArray> words;
    for (const QByteArray& word : line.toByteArray().split(' ')) {
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

/// The text after the first `count` words and the blank that follows them.
QByteArrayView restAfterWords(QByteArrayView line, int count) {
    qsizetype at = 0;
    for (int word = 0; word < count; ++word) {
        while (at < line.size() && line[at] == ' ')
            ++at;
        while (at < line.size() && line[at] != ' ')
            ++at;
    }
    return at < line.size() ? line.sliced(at + 1) : QByteArrayView();
}

} // namespace

QByteArray Emulator::handleInstruction(QByteArrayView line) {
    const QList<QByteArray> words = splitWords(line);
    if (words.isEmpty())
        return {};
    const QByteArray ok = "ok " + line.trimmed().toByteArray();
    const QByteArray& verb = words[0];

    if (verb == "fault") {
        QString error;
        const std::optional<Fault> fault = parseFault(words.mid(1), &error);
        if (!fault)
            return "error " + error.toLatin1();
        setFault(*fault);
        return ok;
    }
    if (verb == "model") {
        const ModelEntry* model = words.size() == 2 ? findModel(words[1]) : nullptr;
        if (model == nullptr)
            return "error unknown model";
        stopStream("model change");
        receiver_.setModel(*model);
        log_.note("model " + words[1]);
        return ok;
    }
    if (verb == "reply") {
        // reply KEY TEXT: a fixed reply line (escapes allowed, CR LF added); reply KEY: none.
        if (words.size() < 2)
            return "error reply needs a command";
        if (words.size() == 2) {
            receiver_.clearOverride(words[1]);
            return ok;
        }
        const std::optional<QByteArray> text = unescapeBytes(restAfterWords(line, 2));
        if (!text)
            return "error bad escape";
        receiver_.setOverride(words[1], *text);
        return ok;
    }
    if (verb == "prefix") {
        if (words.size() > 2)
            return "error prefix takes one text";
        prefix_ = words.size() == 2 ? words[1] : QByteArray();
        return ok;
    }
    if (verb == "userport") {
        // The trigger input a sweep start polls: bit 0 is its level.
        const std::optional<long long> value =
            words.size() == 2 ? decimalValue(words[1]) : std::nullopt;
        if (!value)
            return "error userport takes one integer";
        receiver_.setUserPort(*value);
        return ok;
    }
    if (verb == "analyzer")
        return analyzerInstruction(words.mid(1), ok);
    if (verb == "stream")
        return streamInstruction(words.mid(1), ok);
    if (verb == "manual")
        return manualInstruction(words.mid(1), ok);
    if (verb == "sweep")
        return sweepInstruction(words.mid(1), ok);
    if (verb == "click")
        return clickInstruction(line, ok);
    if (verb == "stats" && words.size() == 1)
        return statsLine();
    if (verb == "clear" && words.size() == 1) {
        commands_ = queries_ = settings_ = otherCommands_ = replies_ = floodBytes_ = 0;
        splitter_.resetCounts();
        log_.clear();
        return ok;
    }
    if (verb == "quit" && words.size() == 1) {
        quit();
        return ok;
    }
    return "error unknown instruction";
}

} // namespace rxsim
