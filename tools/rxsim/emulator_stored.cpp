// The stored-sweep memory of a VR41 with the UT option and of a TQ70: its replies and its
// control instructions ("stored ...").
#include "tools/rxsim/emulator.h"

#include "tools/rxsim/wire_text.h"

#include <QFile>

namespace rxsim {

namespace {

// No value means that the file could not be opened; an empty file gives empty bytes.
std::optional<QByteArray> fileBytes(const QByteArray& path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

// False means that stored_ does not know the command and the caller must go on. True means it was
// dealt with, which includes sending nothing.
bool Emulator::serveStoredCommand(QByteArrayView body) {
    bool line = false;
    const std::optional<QList<ReplyPiece>> pieces = stored_.reply(body, &line);
    if (!pieces)
        return false;
    if (line) {
        // The lists are reply lines like any other: the fault kinds shape them.
        QByteArray text = pieces->first().bytes;
        // The last two bytes are the line end. It comes off because shapeReply works on the bare
        // line and adds kLineEnd itself.
        text.chop(2);
        if (const std::optional<QList<ReplyPiece>> shaped = shapedReply(body, text))
            queueReply(*shaped);
        return true;
    }
    // For the raw pieces only the silence fault is applied; the other kinds are not looked at on
    // this path.
    if (fault_.appliesTo(body) && fault_.kind == FaultKind::Silence) {
        countSpoiledReply();
        log_.note("silent");
        return true;
    }
    // An empty list differs from no list: the command is known, but there is nothing to send for
    // it.
    if (pieces->isEmpty()) {
        log_.note("nothing stored under that number: silent");
        return true;
    }
    queueReply(*pieces);
    return true;
}

// The words come without the leading "stored", while line is the whole instruction, needed for the
// blanks in a description. Errors and "count" return early and leave no note in the log.
QByteArray Emulator::storedInstruction(QByteArrayView line, const QList<QByteArray>& words,
                                       const QByteArray& ok) {
    const QByteArray what = words.value(0);
    if (what == "clear" && words.size() == 1) {
        stored_.clear();
    } else if (what == "off" && words.size() == 1) {
        stored_.unset();
    } else if (what == "count" && words.size() == 1) {
        return "stored vr41=" + decimalText(stored_.vr41Count()) +
               " tq70=" + decimalText(stored_.tq70Count());
    } else if (what == "fault") {
        const std::optional<StoredFault> fault = parseStoredFault(words.mid(1));
        if (!fault)
            return "error unknown stored fault";
        stored_.setFault(*fault);
    } else if (what == "vr41" && words.value(1) == "spectrum" && words.size() > 2) {
        // This branch must stay ahead of the one with two files: "vr41 spectrum" with a single
        // band also has three words, and would be taken for a file named "spectrum".
        if (!stored_.addVr41FromSpectrum(words.mid(2), spectrum_))
            return "error bands are startHz:stopHz:stepHz:word, 1 to 10 of them";
    } else if (what == "vr41" && words.size() == 3) {
        const std::optional<QByteArray> scanTable = fileBytes(words[1]);
        const std::optional<QByteArray> data = fileBytes(words[2]);
        if (!scanTable || !data)
            return "error cannot read the files";
        if (!stored_.addVr41(*scanTable, *data))
            return "error the scan table is not 6512 bytes or the data have no head";
    } else if (what == "tq70" && words.size() >= 5) {
        const std::optional<long long> index = decimalValue(words[1]);
        const std::optional<QByteArray> header = fileBytes(words[2]);
        const std::optional<QByteArray> data = fileBytes(words[3]);
        if (!index || !header || !data)
            return "error tq70 takes an index, two readable files and a description";
        // The description is the rest of the line, blanks kept.
        const QByteArray fixed = "stored tq70 " + words[1] + " " + words[2] + " " + words[3] + " ";
        const QByteArray trimmed = line.trimmed().toByteArray();
        // The prefix matches only if single blanks separate the fixed words. "stored tq70 3 a b
        // North  mast" then keeps both blanks in the description. With an extra blank after "tq70"
        // the words are joined again instead, giving "North mast".
        const QByteArray description =
            trimmed.startsWith(fixed) ? trimmed.mid(fixed.size()) : words.mid(4).join(' ');
        stored_.addTq70(*index, description, *header, *data);
    } else {
        return "error unknown stored instruction";
    }
    log_.note("stored " + words.join(' '));
    return ok;
}

} // namespace rxsim
