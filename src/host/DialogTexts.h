#pragma once
// Button captions of the question dialogs and the progress window. The titles and captions that
// every front-end shares (Question, Synchronizer, " Choices ", Please specify:, Progress) are the
// engine's, in engine/QuestionRoutines.h and engine/ProgressDialog.h; message boxes carry the
// program's title (base/Version.h).
namespace zezivov::dialog_texts {

// The decision dialog's buttons.
inline constexpr const char* kDecisionNo = "&No";
inline constexpr const char* kDecisionYes = "&Yes";
inline constexpr const char* kDecisionCancel = "&Cancel";

// The input dialog's Cancel button.
inline constexpr const char* kInputCancel = "&Cancel";

// Both choice dialogs.
inline constexpr const char* kChoiceOk = "&OK";
inline constexpr const char* kChoiceCancel = "&Cancel";

}  // namespace zezivov::dialog_texts
