#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace zanto::db
{
class Connection;
}

// Small stateless routines every screen uses to ask the database for one
// value or to fill a server-side key list, and a few shared helpers without
// database access. Each database routine runs one statement of its own on
// the connection it is given (the module's main connection in production).
namespace pcr1::U_ZANTO7
{

// Text of the first column of the first row of
// "SELECT fields FROM table WHERE keyField = :1 [AND (condition)]", or Null.
// Table, fields, key field and condition are program constants, never
// operator input.
QVariant buscaValor(zanto::db::Connection &connection, const QString &table, const QString &fields,
                    const QString &keyField, const QString &condition, const QVariant &key);

// A column of ZANTO.CONFIG_ZANTO's first row, with its own type, or Null.
QVariant configuracao(zanto::db::Connection &connection, const QString &column);

// The session's company (ZANTO.PKG_ZANTO.Get_Empresa) as a 32-bit integer.
QVariant empresaAtual(zanto::db::Connection &connection);

// Next value of a sequence; every failure reads "Sequence <name> não existe!".
double proximaSequencia(zanto::db::Connection &connection, const QString &sequence);

// The database server's clock.
QDateTime dataHoraServidor(zanto::db::Connection &connection);

// Key lists in ZANTO.CLAUSULA_IN.
void limpaClausulaIn(zanto::db::Connection &connection, qint32 chave);
// Numbers, dates and texts only; anything else raises "Tipo de dado inválido!".
void insereClausulaIn(zanto::db::Connection &connection, qint32 chave, const QVariant &valor);

// Records that a label layout was used.
void registraUsoLayout(zanto::db::Connection &connection, double idLayoutExp);

// Hex digits of UTF-16LE bytes to text ("410042004300" → "ABC").
QString decodificaHexUnicode(const QByteArray &hex);

// The workstation's name: the remote client's, else the computer's; upper case.
QString nomeEstacao();

// Whether the text holds a character other than 0-9 (empty: false).
bool contemNaoDigito(const QString &text);

} // namespace pcr1::U_ZANTO7
