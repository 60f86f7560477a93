/*
 * Answers dialogs from a script instead of showing them, so that tests run without an operator. A
 * test queues its expectations in the order the dialogs should come; each dialog call goes through
 * one matching step, which records the call, compares it with the front of the queue and hands
 * back the scripted answer. A mismatch is a non-fatal test failure, and the code under test goes
 * on with a cancelling answer. Checking for leftovers at the end of a test reports the
 * expectations no dialog used up.
 */
#include "platform/testing/fake_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace platform::testing {

namespace {

const char* kindName(DialogKind kind) {
    switch (kind) {
    case DialogKind::MsgBox:
        return "message box";
    case DialogKind::OpenFile:
        return "open-file dialog";
    case DialogKind::SaveFile:
        return "save-file dialog";
    case DialogKind::Folder:
        return "folder dialog";
    case DialogKind::Color:
        return "colour dialog";
    }
    return "dialog";
}

// The results each button set can give, matching the buttons the Qt message box offers.
// YesNoDefaultNo shares the YesNo entry because only its default button differs.
std::vector<MsgResult> answersOf(MsgButtons buttons) {
    using R = MsgResult;
    switch (buttons) {
    case MsgButtons::OK:
        return {R::OK};
    case MsgButtons::OKCancel:
        return {R::OK, R::Cancel};
    case MsgButtons::AbortRetryIgnore:
        return {R::Abort, R::Retry, R::Ignore};
    case MsgButtons::YesNoCancel:
        return {R::Yes, R::No, R::Cancel};
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo:
        return {R::Yes, R::No};
    case MsgButtons::RetryCancel:
        return {R::Retry, R::Cancel};
    }
    return {R::OK};
}

/// What a box the test did not script answers: Cancel where the box has it, so that the code
/// under test takes its cautious way; else the safest button of the set.
MsgResult cancellingAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OK:
        return MsgResult::OK;
    case MsgButtons::AbortRetryIgnore:
        return MsgResult::Abort;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo:
        return MsgResult::No;
    // Reached by the sets that have a Cancel button: OKCancel, YesNoCancel and RetryCancel.
    default:
        return MsgResult::Cancel;
    }
}

} // namespace

void FakeDialogs::expectMsgBox(const QString& textContains, MsgResult answer) {
    expected_.push_back({DialogKind::MsgBox, textContains, answer, {}, {}, {}});
}

void FakeDialogs::expectOpenFile(std::optional<QString> answer) {
    // The Cancel here is only a filler: the result field is read for message boxes alone, and the
    // kind is compared before an answer is used.
    expected_.push_back({DialogKind::OpenFile, {}, MsgResult::Cancel, std::move(answer), {}, {}});
}

// Without a filter index, the filter is picked from the file name the program proposes when the
// dialog is called.
void FakeDialogs::expectSaveFile(std::optional<QString> answer, std::optional<int> filter) {
    expected_.push_back(
        {DialogKind::SaveFile, {}, MsgResult::Cancel, std::move(answer), {}, filter});
}

void FakeDialogs::expectFolder(std::optional<QString> answer) {
    expected_.push_back({DialogKind::Folder, {}, MsgResult::Cancel, std::move(answer), {}, {}});
}

void FakeDialogs::expectColor(std::optional<QColor> answer) {
    expected_.push_back({DialogKind::Color, {}, MsgResult::Cancel, {}, answer, {}});
}

// The queue is emptied after reporting, so a second check does not repeat the failures. The
// recorded calls stay until clear().
void FakeDialogs::verifyAllConsumed() {
    for (const Expectation& left : expected_) {
        ADD_FAILURE() << "expected " << kindName(left.kind) << " was never shown"
                      << (left.textContains.isEmpty()
                              ? std::string()
                              : " (text with \"" + left.textContains.toStdString() + "\")");
    }
    expected_.clear();
}

void FakeDialogs::clear() {
    expected_.clear();
    calls_.clear();
}

// Records the call first, so that even an unexpected dialog appears among the calls. An
// expectation leaves the queue only when both kind and text match; after a mismatch it stays at
// the front, where a later dialog can still meet it or the final check reports it.
std::optional<FakeDialogs::Expectation> FakeDialogs::take(const DialogCall& call) {
    calls_.append(call);
    const std::string shown = std::string(kindName(call.kind)) + " \"" + call.text.toStdString() +
                              "\" (title \"" + call.title.toStdString() + "\")";
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected " << shown;
        return std::nullopt;
    }
    // A copy, because pop_front() below destroys the element.
    const Expectation next = expected_.front();
    if (next.kind != call.kind) {
        ADD_FAILURE() << "expected a " << kindName(next.kind) << ", got " << shown;
        return std::nullopt;
    }
    // An expectation without a text matches whatever is shown, which is how the file, folder and
    // colour kinds pass.
    if (!call.text.contains(next.textContains)) {
        ADD_FAILURE() << "expected a text with \"" << next.textContains.toStdString() << "\", got "
                      << shown;
        return std::nullopt;
    }
    expected_.pop_front();
    return next;
}

MsgResult FakeDialogs::MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                              const QString& title, QWidget*) {
    const auto next = take({DialogKind::MsgBox, text, title, buttons, icon, {}, {}});
    if (!next)
        return cancellingAnswer(buttons);
    const auto offered = answersOf(buttons);
    // A scripted Yes for an OKCancel box fails the test and answers Cancel, as no operator could
    // have pressed Yes there. The expectation is already used up by then.
    if (std::find(offered.begin(), offered.end(), next->result) == offered.end()) {
        ADD_FAILURE() << "scripted answer " << int(next->result)
                      << " is not a button of the message box \"" << text.toStdString() << "\"";
        return cancellingAnswer(buttons);
    }
    return next->result;
}

std::optional<QString> FakeDialogs::OpenFile(const FileDialogRequest& request, QWidget*) {
    const auto next = take({DialogKind::OpenFile,
                            request.fileName,
                            request.title,
                            MsgButtons::OK,
                            MsgIcon::None,
                            request,
                            {}});
    // A scripted cancel and an unexpected dialog both return nullopt; only the recorded test
    // failure tells them apart.
    return next ? next->path : std::nullopt;
}

std::optional<QString> FakeDialogs::SaveFile(const FileDialogRequest& request, QWidget*) {
    const auto next = take({DialogKind::SaveFile,
                            request.fileName,
                            request.title,
                            MsgButtons::OK,
                            MsgIcon::None,
                            request,
                            {}});
    if (!next || !next->path)
        return std::nullopt;
    const int filter = next->filter.value_or(FilterForName(request.filters, request.fileName));
    // The chosen path goes through the same extension helper as in the Qt dialog, so the result
    // may differ from the scripted path. value() yields an empty string for an index outside the
    // list instead of asserting.
    return WithFilterExtension(*next->path, request.filters.value(filter));
}

std::optional<QString> FakeDialogs::BrowseFolder(const QString& title, const QString& folder,
                                                 QWidget*) {
    const auto next =
        take({DialogKind::Folder, folder, title, MsgButtons::OK, MsgIcon::None, {}, {}});
    return next ? next->path : std::nullopt;
}

std::optional<QColor> FakeDialogs::ChooseColor(const QString& title, const QColor& initial,
                                               QWidget*) {
    const auto next =
        take({DialogKind::Color, {}, title, MsgButtons::OK, MsgIcon::None, {}, initial});
    return next ? next->color : std::nullopt;
}

// One instance for the whole process, created on first use: expectations and calls carry over from
// one test to the next unless they are cleared.
FakeDialogs& fakeDialogs() {
    static FakeDialogs fake;
    return fake;
}

} // namespace platform::testing
