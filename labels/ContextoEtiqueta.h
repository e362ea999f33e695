#pragma once

#include "labels/PortaImpressora.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace zanto::db
{
class Connection;
}

namespace pcr1::labels
{

// What printing a label takes from the workstation and the session. The
// caller fills it (the station from its data module and configuration);
// labels never reach into the session themselves.
struct ContextoEtiqueta {
    // The workstation's port names (the configuration's [printer_ports]).
    MapaPortas portas;
    // The name keying the workstation's device parameters (the station's
    // variant), which hold its printer's resolution.
    QString estacao;
    // Records that a layout was used (U_ZANTO7::registraUsoLayout).
    std::function<void(zanto::db::Connection &, double)> registraUsoLayout;
    // Hex digits of UTF-16LE bytes to text (U_ZANTO7::decodificaHexUnicode).
    std::function<QString(const QByteArray &)> decodificaHex;
};

} // namespace pcr1::labels
