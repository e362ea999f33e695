/*
 * Builds and shows a fixed-size notice box: a sunken frame in the menu background colour holds a
 * word-wrapped dark-red label above a centred OK button. setMensagem fills the label before the
 * box is shown, showEvent centres the box on its screen, and closeEvent and keyPressEvent leave OK
 * or the close button as the only ways out. mostrarAviso ties these together in order: it creates
 * the dialog, sets the message, shows it application-modal and lets pending events run. If the
 * dialog is still open it then enters exec(), and on every exit the dialog goes to deleteLater.
 */
#include "forms/U_Aviso.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

namespace pcr1
{

namespace
{

constexpr QSize ClientSize(605, 222);
constexpr QSize OkButtonSize(138, 28);
constexpr QColor DarkRed(191, 0, 0);
constexpr int BorderWidth = 4;

// Blanks as the system trims them: every character up to the space,
// line breaks included.
QString trimBlanks(const QString &text)
{
    // Example: "\r\n  Aviso \t" stops first at index 4 and last at 9, giving "Aviso". An empty or
    // all-blank text gives an empty string.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) <= QChar(u' '))
        ++first;
    while (last > first && text.at(last - 1) <= QChar(u' '))
        --last;
    return text.mid(first, last - first);
}

struct DeferredRelease {
    // Deleter for unique_ptr: the object is destroyed later by the event loop instead of at once.
    void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace

TF_Aviso::TF_Aviso(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Aviso"));
    setWindowTitle(QString());
    setFixedSize(ClientSize);

    pnlAviso = new QFrame(this);
    pnlAviso->setObjectName(QStringLiteral("pnlAviso"));
    pnlAviso->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QPalette panelPalette = pnlAviso->palette();
    // The background comes from the application's menu palette, and the dark-red text colour is
    // inherited by the label.
    panelPalette.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    panelPalette.setColor(QPalette::WindowText, DarkRed);
    pnlAviso->setPalette(panelPalette);
    pnlAviso->setAutoFillBackground(true);
    // The label inherits this bold 20-point face; setMensagem later changes only its point size.
    QFont panelFont(QStringLiteral("Microsoft Sans Serif"), 20);
    panelFont.setBold(true);
    pnlAviso->setFont(panelFont);

    lblAviso = new QLabel(QStringLiteral("Aviso"), pnlAviso);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setAlignment(Qt::AlignCenter);
    lblAviso->setWordWrap(true);
    // Messages are shown as written, never read as markup.
    lblAviso->setTextFormat(Qt::PlainText);

    btnOk = new QPushButton(QStringLiteral("OK"), pnlAviso);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    btnOk->setFixedSize(OkButtonSize);
    btnOk->setFont(QFont(QStringLiteral("Times New Roman"), 14));
    QPalette buttonPalette = btnOk->palette();
    buttonPalette.setColor(QPalette::ButtonText, Qt::black);
    btnOk->setPalette(buttonPalette);
    // As the default button, OK is pressed by Enter or Return.
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto *panelLayout = new QVBoxLayout(pnlAviso);
    panelLayout->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    // Stretch 1 gives the label all the spare height, and the button keeps its fixed size at the
    // bottom centre.
    panelLayout->addWidget(lblAviso, 1);
    panelLayout->addWidget(btnOk, 0, Qt::AlignHCenter | Qt::AlignBottom);

    auto *formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(pnlAviso);
}

void TF_Aviso::setMensagem(const QString &mensagem, int tamanhoFonte)
{
    QFont font = lblAviso->font();
    font.setPointSize(tamanhoFonte);
    lblAviso->setFont(font);
    QString text = trimBlanks(mensagem);
    // \r\n must be replaced before a lone \r. The other order would turn "a\r\nb" into "a\n\nb",
    // which adds an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    lblAviso->setText(text);
}

void TF_Aviso::closeEvent(QCloseEvent *event)
{
    // accept() hides the dialog and ends a running exec() with Accepted, the same result as OK. A
    // dialog that is already hidden is not accepted again.
    if (isVisible())
        accept();
    event->accept();
}

void TF_Aviso::keyPressEvent(QKeyEvent *event)
{
    // Swallowing the key keeps QDialog's own handling, which rejects on Esc, from running; every
    // other key goes to the base class.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_Aviso::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for centres the box; a spontaneous show from the window system
    // leaves it where it is. Example: an available area of 1920×1040 at the origin has its centre
    // at (959, 519) and the box's rect centre is (302, 110), so the box moves to (657, 409).
    if (!event->spontaneous()) {
        if (const QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
}

void mostrarAviso(const QString &mensagem, int tamanhoFonte)
{
    std::unique_ptr<TF_Aviso, DeferredRelease> aviso(new TF_Aviso);
    aviso->setMensagem(mensagem, tamanhoFonte);
    aviso->setWindowModality(Qt::ApplicationModal);
    // show() comes before processEvents, so the box is already on screen while the pending events
    // run.
    aviso->show();
    // What was already waiting (the station's repaints, a reader packet)
    // runs once before the notice takes over; it may have closed it already.
    QCoreApplication::processEvents();
    // exec() on a hidden dialog would show it again, so skipping it keeps a notice closed if
    // processEvents already closed it.
    if (aviso->isVisible())
        aviso->exec();
}

} // namespace pcr1
