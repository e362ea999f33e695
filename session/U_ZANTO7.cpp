/*
 * Helpers for the module's screens over a database connection. They look up one value by key, read
 * a configuration column, the current company, a sequence's next value and the server's clock,
 * fill and empty the ZANTO.CLAUSULA_IN rows of a key, and mark a layout as used. Each builds a
 * Statement on the caller's connection, binds its parameters and opens or executes it at once.
 * Database errors reach the caller unchanged, except in proximaSequencia. The rest is text work:
 * decoding hexadecimal UTF-16, the workstation's name, and a test for non-digits.
 */
#include "session/U_ZANTO7.h"

#include "db/Connection.h"
#include "db/FormatSettings.h"
#include "db/Statement.h"
#include "db/TypeMapping.h"
#include "session/ModuleError.h"

#include <QSysInfo>

#include <algorithm>

namespace pcr1::U_ZANTO7
{

using zanto::db::ParamType;
using zanto::db::Statement;

namespace
{

// A key bound "with the variant's type".
ParamType paramTypeOf(const QVariant &value)
{
    // A null variant binds as Null whatever its type; every type not listed below, bool and 64-bit
    // integers included, binds as Integer.
    if (value.isNull())
        return ParamType::Null;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return ParamType::Float;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return ParamType::Text;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ParamType::DateTime;
    default:
        return ParamType::Integer;
    }
}

// Value of one hexadecimal digit of either case; -1 for anything else, which ends decoding.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QString upperAsciiLetters(QString text)
{
    // Only a to z change, so accented letters keep their case: "estação" gives "ESTAçãO".
    for (QChar &c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return text;
}

} // namespace

QVariant buscaValor(zanto::db::Connection &connection, const QString &table, const QString &fields,
                    const QString &keyField, const QString &condition, const QVariant &key)
{
    // With a condition the lines read SELECT fields FROM table WHERE keyField = :1 and then AND
    // (condition). Only the first column of the first row is returned; no row gives a null
    // QVariant.
    QStringList sql{QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + table +
                    QStringLiteral(" WHERE ") + keyField + QStringLiteral(" = :1")};
    if (!condition.isEmpty())
        sql << QStringLiteral("AND (") + condition + QLatin1Char(')');
    Statement query(connection, sql.join(QLatin1Char('\n')));
    query.bind(QStringLiteral("1"), paramTypeOf(key), key);
    query.open();
    if (query.eof())
        return QVariant();
    const QVariant value = query.field(0);
    // Dates as the module writes them everywhere: its short date format,
    // with the time only when there is one.
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
        // A QDate converts to midnight and so never shows a time; a value at 14:05 gives the short
        // date followed by " 14:05:00".
        const QDateTime when = value.toDateTime();
        QString text = when.date().toString(QLatin1String(ShortDateFormat));
        if (when.time() != QTime(0, 0))
            text += when.time().toString(QStringLiteral(" HH:mm:ss"));
        return text;
    }
    return QVariant(zanto::db::fieldText(value));
}

QVariant configuracao(zanto::db::Connection &connection, const QString &column)
{
    Statement query(connection,
                    QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ZANTO.CONFIG_ZANTO"));
    query.open();
    // Only the first row is read; an empty table gives a null QVariant.
    if (query.eof())
        return QVariant();
    return query.field(column);
}

QVariant empresaAtual(zanto::db::Connection &connection)
{
    Statement query(connection, QStringLiteral("select ZANTO.PKG_ZANTO.Get_Empresa EMPRESA from dual"));
    query.open();
    // A null or non-numeric result converts to 0.
    return QVariant(qint32(query.field(QStringLiteral("EMPRESA")).toInt()));
}

double proximaSequencia(zanto::db::Connection &connection, const QString &sequence)
{
    const QString name = sequence.trimmed();
    // Any exception, a lost connection as well as a missing sequence, becomes the same "não
    // existe" error naming the trimmed sequence.
    try {
        // Each call consumes a value of the sequence, even when the caller then discards it.
        Statement query(connection,
                        QStringLiteral("SELECT ") + name + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        query.open();
        return query.field(QStringLiteral("SEQUENCIAL")).toDouble();
    } catch (...) {
        // Callers and the operator know one failure here, whatever its cause.
        throw ModuleError(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    }
}

QDateTime dataHoraServidor(zanto::db::Connection &connection)
{
    // SYSDATE is the server's clock, not the workstation's.
    Statement query(connection, QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    query.open();
    const QDateTime now = query.field(QStringLiteral("Data")).toDateTime();
    query.close();
    return now;
}

void limpaClausulaIn(zanto::db::Connection &connection, qint32 chave)
{
    // Removes every row of the key; the rows insereClausulaIn adds for a key accumulate until this
    // runs.
    Statement command(connection, QStringLiteral("DELETE ZANTO.CLAUSULA_IN WHERE CHAVE = :Chave"));
    command.bindInteger(QStringLiteral("Chave"), chave);
    command.execute();
}

void insereClausulaIn(zanto::db::Connection &connection, qint32 chave, const QVariant &valor)
{
    QString column;
    ParamType type = ParamType::Null;
    QVariant bound = valor;
    if (!valor.isNull()) {
        // The value's type picks both the column and the bind type. A null value and any type not
        // listed, such as bool, qint64 or unsigned int, leave the column empty and raise the error
        // below.
        switch (valor.typeId()) {
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::UChar:
        case QMetaType::SChar:
            column = QStringLiteral("NUMERO ) ");
            type = ParamType::Integer;
            break;
        case QMetaType::Float:
        case QMetaType::Double:
            column = QStringLiteral("NUMERO ) ");
            type = ParamType::Float;
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            column = QStringLiteral("DATA )");
            type = ParamType::DateTime;
            break;
        case QMetaType::QString:
            column = QStringLiteral("CARACTER ) ");
            type = ParamType::Text;
            break;
        case QMetaType::QByteArray:
            // 8-bit text is in the workstation's own encoding.
            column = QStringLiteral("CARACTER ) ");
            type = ParamType::Text;
            bound = QString::fromLocal8Bit(valor.toByteArray());
            break;
        default:
            break;
        }
    }
    if (column.isEmpty())
        throw ModuleError(QStringLiteral("Tipo de dado inválido!"));

    // Each column text also closes the column list, so an integer gives three lines: INSERT INTO
    // ZANTO.CLAUSULA_IN ( CHAVE , then NUMERO ) then VALUES ( :CHAVE , :DADOS ).
    Statement command(connection, QStringList{QStringLiteral("INSERT INTO ZANTO.CLAUSULA_IN ( CHAVE , "),
                                              column, QStringLiteral("VALUES ( :CHAVE , :DADOS )")}
                                      .join(QLatin1Char('\n')));
    command.bindInteger(QStringLiteral("CHAVE"), chave);
    command.bind(QStringLiteral("DADOS"), type, bound);
    command.execute();
}

void registraUsoLayout(zanto::db::Connection &connection, double idLayoutExp)
{
    Statement command(
        connection,
        QStringList{QStringLiteral(" begin "),
                    QStringLiteral("   zanto_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); "),
                    QStringLiteral(" end; ")}
            .join(QLatin1Char('\n')));
    command.bindFloat(QStringLiteral("ID_LAYOUT_EXP"), idLayoutExp);
    command.execute();
}

QString decodificaHexUnicode(const QByteArray &hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    // Two hexadecimal digits make one byte; decoding stops at the first pair holding a non-hex
    // character and drops an odd final digit.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]);
        const int low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes.append(char(high << 4 | low));
    }
    QString text;
    text.reserve(bytes.size() / 2);
    // Bytes pair into UTF-16 units, low byte first: "4100" gives the bytes 0x41 and 0x00 and the
    // text "A". An odd final byte is dropped.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(char16_t(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8)));
    return text;
}

QString nomeEstacao()
{
    // Remote desktop sessions name the client computer here; a console
    // session, a placeholder or a garbled name does not.
    const QString client = qEnvironmentVariable("ClientName");
    const QString trimmed = client.trimmed();
    // A name shorter than four characters after trimming, such as "PC", or one containing a
    // question mark, falls back to the computer's name.
    const bool useComputer = trimmed.isEmpty() || trimmed == QLatin1String("Console") ||
                             trimmed == QLatin1String("MS Sans Serif") || trimmed.size() < 4 ||
                             client.contains(QLatin1Char('?')) || client.contains(QChar(0x00FF));
    // The computer's name is cut to 15 characters, while the client's is used whole; either is
    // upper-cased in ASCII only.
    return upperAsciiLetters(useComputer ? QSysInfo::machineHostName().left(15) : trimmed);
}

bool contemNaoDigito(const QString &text)
{
    // True when any character lies outside 0 to 9: "12a" and "-5" give true, and the empty text
    // gives false.
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); });
}

} // namespace pcr1::U_ZANTO7
