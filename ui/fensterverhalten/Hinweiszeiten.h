#pragma once
#include <chrono>

class QWidget;

// Shows the control's hint once the pointer has rested on it for `zeigenNach` and hides it
// again after `verbergenNach`, for this control alone; Qt's own times (about 0.7 s and
// 10 s) stay in force everywhere else.
void hinweisZeiten(QWidget* control, std::chrono::milliseconds zeigenNach,
                   std::chrono::milliseconds verbergenNach);
