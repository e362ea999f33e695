#pragma once

#include "session/Rotinas.h"

class QWidget;

namespace pcr1::Rotinas
{

inline constexpr char TituloAdvertencia[] = ".:: Advertência ::.";

// The reader port routines as the station calls them: prepare and open the
// port (Rotinas.h) and show the operator any warning in a message box
// captioned ".:: Advertência ::.". True when the port was opened.
bool abrePortaLeitor(QObject *porta, TComDataPacket &pacote, const TParametrizacaoPeriferico &parametros,
                     QWidget *parent = nullptr);
bool abrePortaLeitor2(QObject *porta, TComDataPacket &pacote, const TParametrizacaoPeriferico &parametros,
                      QWidget *parent = nullptr);

} // namespace pcr1::Rotinas
