#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// Colours, fonts and the row grid of the station's screen, and small
// helpers that make its panels.
namespace pcr1::estilo
{

inline constexpr QColor CorFundo{96, 96, 96};
inline constexpr QColor CorPainel{240, 240, 240}; // button face
inline constexpr QColor CorSilver{192, 192, 192};
inline constexpr QColor CorDestaque{247, 234, 164};
inline constexpr QColor CorMensagem{0, 0, 64};
inline constexpr QColor CorTextoCampo{0, 0, 255};
inline constexpr QColor CorAnomalia{255, 0, 0};

// Rows of the input panel: 70 pixels high, 78 apart.
inline constexpr int AlturaLinha = 70;
inline constexpr int PassoLinha = 78;
inline constexpr int XAtalho = 4;
inline constexpr int XConteudo = 58;
inline constexpr int LarguraConteudo = 691;

inline constexpr int linhaY(int row)
{
    return 4 + row * PassoLinha;
}

enum Coluna { ColunaAtalho, ColunaConteudo };
inline QRect linha(int row, Coluna coluna)
{
    return coluna == ColunaAtalho ? QRect(XAtalho, linhaY(row), 50, AlturaLinha)
                                  : QRect(XConteudo, linhaY(row), LarguraConteudo, AlturaLinha);
}

QFont fonte(int pixelSize, bool bold);
// Background (Window and Base) and text (WindowText, Text, ButtonText).
void colore(QWidget *widget, const QColor &fundo, const QColor &texto);
void coloreFundo(QWidget *widget, const QColor &fundo);
void coloreTexto(QWidget *widget, const QColor &texto);
QColor corFundo(const QWidget *widget);
QColor corTexto(const QWidget *widget);

// The largest font, up to maxPixelSize, in which the edit's text fits it.
void ajustaFonteAoCampo(QLineEdit *campo, int maxPixelSize);

QFrame *painel(QWidget *parent, const char *name, const QRect &geometry, const QColor &fundo,
               QFrame::Shape shape = QFrame::NoFrame);
// A shortcut panel: its key in large letters on silver.
QLabel *atalho(QWidget *parent, const char *name, const QString &caption, const QRect &geometry);
QLabel *rotulo(QWidget *parent, const char *name, const QString &text, const QRect &geometry, int pixelSize,
               bool bold);

} // namespace pcr1::estilo
