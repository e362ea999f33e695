#pragma once

#include "db/DbError.h"
#include "integration/ErroIntegracao.h"
#include "integration/HttpCliente.h"

#include <QString>

#include <exception>

namespace pcr1
{

// The text of an error as the user or the integration log is given it.
inline QString mensagemErro(const std::exception &e)
{
    if (const auto *i = dynamic_cast<const ErroIntegracao *>(&e))
        return i->message();
    if (const auto *t = dynamic_cast<const ErroTransporte *>(&e))
        return t->message();
    if (const auto *d = dynamic_cast<const zanto::db::DbError *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

} // namespace pcr1
