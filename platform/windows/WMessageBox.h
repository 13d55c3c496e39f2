#pragma once
// The modal message box.

#include "platform/text/WString.h"

class WWindow;

enum class WMessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class WMessageIcon { None, Information, Question, Exclamation, Stop };
enum class WMessageModality { Task, System, NoFocus, Owner };

// The pressed button's number: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No, 8 Close,
// 9 Help; any other outcome (a box that could not be shown included) is 10.
// `defaultButton` counts from 0. The owner is used only while it is visible and enabled.
int WMessageBox(WWindow* owner, const WString& text, const WString& caption, WMessageButtons buttons,
                WMessageIcon icon, int defaultButton, WMessageModality modality);
