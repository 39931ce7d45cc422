#pragma once
#include <QCursor>
#include <QGuiApplication>

// The busy cursor over a command's long work, restored however the command ends, errors
// included. A command puts it away before it shows a dialog or a message, which the user
// answers with the usual pointer.
class Sanduhr {
public:
    Sanduhr() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { aus(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;

    void aus()
    {
        if (an_)
            QGuiApplication::restoreOverrideCursor();
        an_ = false;
    }

private:
    bool an_ = true;
};
