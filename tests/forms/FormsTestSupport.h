#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace pcr1::test
{

// Focus, shortcuts and key preview act on the active window only.
inline bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace pcr1::test
