/*
 * Wraps the reader port preparation routines so that any warning they return is shown to the
 * operator before the open result is passed back.
 */
#include "session/widgets/RotinasPortas.h"

#include "forms/MessageBox.h"

namespace pcr1::Rotinas
{

namespace
{

bool mostra(const TAberturaPorta &abertura, QWidget *parent)
{
    // The warning is shown whether or not the port opened.
    if (!abertura.advertencia.isEmpty())
        MessageBox::warning(parent, QString::fromUtf8(TituloAdvertencia), abertura.advertencia);
    return abertura.aberta;
}

} // namespace

bool abrePortaLeitor(QObject *porta, TComDataPacket &pacote, const TParametrizacaoPeriferico &parametros,
                     QWidget *parent)
{
    return mostra(preparaPortaLeitor(porta, pacote, parametros), parent);
}

bool abrePortaLeitor2(QObject *porta, TComDataPacket &pacote, const TParametrizacaoPeriferico &parametros,
                      QWidget *parent)
{
    return mostra(preparaPortaLeitor2(porta, pacote, parametros), parent);
}

} // namespace pcr1::Rotinas
