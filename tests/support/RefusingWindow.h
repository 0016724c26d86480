#pragma once

#include <QCloseEvent>
#include <QWidget>

namespace pelmora::test {

// A window that keeps unsaved work: it refuses to close while refusing is true.
class RefusingWindow : public QWidget {
public:
    bool refusing = true;
    int closeAttempts = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeAttempts;
        if (refusing)
            event->ignore();
        else
            event->accept();
    }
};

} // namespace pelmora::test
