#pragma once

#include "forms/U_Aviso.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace pcr1::test
{

// Answers every notice shown while it lives with OK, once the notice's modal
// run lets events through, and records what each said. The notice blocks
// otherwise: create one before running code that may show a notice.
class AvisoAnswerer
{
public:
    AvisoAnswerer()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answerVisibleNotice(); });
        m_poll.start(0);
    }

    // The label texts of the notices answered, in order.
    const QStringList &texts() const { return m_texts; }

    // Runs on the visible notice before it is answered (to look at it).
    std::function<void(TF_Aviso &)> inspect;

private:
    void answerVisibleNotice()
    {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            auto *aviso = qobject_cast<TF_Aviso *>(window);
            if (!aviso || !aviso->isVisible())
                continue;
            m_texts << aviso->findChild<QLabel *>(QStringLiteral("lblAviso"))->text();
            if (inspect)
                inspect(*aviso);
            aviso->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        }
    }

    QTimer m_poll;
    QStringList m_texts;
};

} // namespace pcr1::test
