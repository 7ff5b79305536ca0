#pragma once
// Texts shared by the question dialogs, the progress window and the program's message boxes.
namespace zezivov::dialog_texts {

// The decision dialog's buttons.
inline constexpr const char* kDecisionNo = "&No";
inline constexpr const char* kDecisionYes = "&Yes";
inline constexpr const char* kDecisionCancel = "&Cancel";

// The title of the program's message boxes.
inline constexpr const char* kMessageTitle = "Zezivov";

// The input dialog.
inline constexpr const char* kInputPrompt = "Please specify:";
inline constexpr const char* kInputCancel = "&Cancel";

// The progress window.
inline constexpr const char* kProgressCaption = "Progress";
inline constexpr const char* kProgressCancel = "Cancel";

// Both choice dialogs.
inline constexpr const char* kChoiceCaption = "Synchronizer";
inline constexpr const char* kChoiceOk = "&OK";
inline constexpr const char* kChoiceCancel = "&Cancel";
inline constexpr const char* kChoiceGroupCaption = " Choices ";

}  // namespace zezivov::dialog_texts
