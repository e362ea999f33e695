// What the readers' codes mean, and the keyboard-type reader's keystrokes.

#include "station/core/CodigoLido.h"
#include "station/core/Records.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace pcr1::test
{
namespace
{

using namespace Qt::Literals::StringLiterals;
using codigo::Tipo;

struct CasoCodigo {
    QString lido;
    Tipo tipo;
    qint32 atalho;
    QString resto;
    std::optional<double> numero;
};

TEST(CodigoLido, EachCodeMeansItsCommandFirstRuleWins)
{
    const std::vector<CasoCodigo> casos{
        {u"900000"_s, Tipo::Atalho, Atalho::F12, {}, {}},
        {u"  F11 "_s, Tipo::Atalho, Atalho::F11, {}, {}},
        {u"F1"_s, Tipo::Atalho, Atalho::F1, {}, {}},
        {u"F3"_s, Tipo::Atalho, Atalho::F3, {}, {}},
        {u"F9"_s, Tipo::Atalho, Atalho::F9, {}, {}},
        // F10 and F12 have no code: "F10" is no key, and no command letter.
        {u"F10"_s, Tipo::Simples, 0, u"F10"_s, {}},
        {u"S1"_s, Tipo::Sexo, Atalho::F5, u"1"_s, 1.0},
        {u"S2"_s, Tipo::Sexo, Atalho::F5, u"2"_s, 2.0},
        {u"Sx"_s, Tipo::Sexo, Atalho::F5, u"x"_s, {}},
        // "SB" is a sigla, not the sex.
        {u"SB"_s, Tipo::Simples, 0, u"SB"_s, {}},
        {u"SB_EX"_s, Tipo::Simples, 0, u"SB_EX"_s, {}},
        {u"I03"_s, Tipo::Idade, Atalho::F6, u"03"_s, 3.0},
        {u"I36"_s, Tipo::Idade, Atalho::F6, u"36"_s, 36.0},
        {u"R10"_s, Tipo::Raca, Atalho::F7, u"10"_s, 10.0},
        {u"T2"_s, Tipo::Tipificacao, Atalho::F1, u"2"_s, 2.0},
        {u"Q7"_s, Tipo::Qualidade, Atalho::F11, u"7"_s, 7.0},
        {u"G1"_s, Tipo::Genero, Atalho::F9, u"1"_s, 1.0},
        {u"DM ANTIB "_s, Tipo::Desclassificacao, Atalho::F8, u"ANTIB"_s, {}},
        {u"BC105350012345678"_s, Tipo::BrincoPrefixo, Atalho::F2, u"105350012345678"_s, {}},
        {u"105350012345678"_s, Tipo::Simples, 0, u"105350012345678"_s, {}},
        {u""_s, Tipo::Simples, 0, u""_s, {}},
        {u"NR"_s, Tipo::Simples, 0, u"NR"_s, {}},
        {u"D"_s, Tipo::Simples, 0, u"D"_s, {}},
    };
    for (const CasoCodigo &c : casos) {
        SCOPED_TRACE(c.lido.toStdString());
        const codigo::Comando lido = codigo::interpreta(c.lido);
        EXPECT_EQ(lido.tipo, c.tipo);
        EXPECT_EQ(lido.atalho, c.atalho);
        EXPECT_EQ(lido.resto, c.resto);
        EXPECT_EQ(lido.numero, c.numero);
    }
}

TEST(CodigoLido, NumbersReadAndWrittenInTheModulesFormat)
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(codigo::leNumero(u"3,5"_s), 3.5);
    EXPECT_EQ(codigo::leNumero(u"1.000"_s), std::nullopt) << "no group separators";
    EXPECT_EQ(codigo::escreveNumero(3), u"3"_s);
    EXPECT_EQ(codigo::escreveNumero(3.5), u"3,5"_s);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(codigo::leNumero(u"03"_s), 3.0);
    EXPECT_EQ(codigo::leNumero(u"3.5"_s), 3.5);
    EXPECT_EQ(codigo::leNumero(u"abc"_s), std::nullopt);
    EXPECT_EQ(codigo::leNumero(u""_s), std::nullopt);
    QLocale::setDefault(antes);
}

// Feeds keys one by one; returns the codes finished and the keys let through.
std::pair<QStringList, QString> digita(QString &buffer, const QString &teclas)
{
    QStringList codigos;
    QString passaram;
    for (const QChar k : teclas) {
        const codigo::Tecla t = codigo::capturaTecla(buffer, k);
        if (!t.descarta)
            passaram += k;
        if (t.codigo)
            codigos << *t.codigo;
    }
    return {codigos, passaram};
}

TEST(CodigoLido, KeystrokeReaderSendsXTheCodeAndEnter)
{
    QString buffer;
    auto [codigos, passaram] = digita(buffer, u"X12345\r"_s);
    EXPECT_EQ(codigos, QStringList{u"12345"_s});
    EXPECT_TRUE(passaram.isEmpty());
    EXPECT_TRUE(buffer.isEmpty());

    // Lower case is upper-cased; the null character ends a code as Enter
    // does; keys outside a code pass.
    std::tie(codigos, passaram) = digita(buffer, u"ab"_s + u"xs1"_s + QChar() + u"c"_s);
    EXPECT_EQ(codigos, QStringList{u"S1"_s});
    EXPECT_EQ(passaram, u"abc"_s);

    // An "X" inside a code is part of it; Enter without a code passes.
    std::tie(codigos, passaram) = digita(buffer, u"XBCX1\r\r"_s);
    EXPECT_EQ(codigos, QStringList{u"BCX1"_s});
    EXPECT_EQ(passaram, u"\r"_s);

    // A code that never ends waits in the buffer.
    std::tie(codigos, passaram) = digita(buffer, u"X999"_s);
    EXPECT_TRUE(codigos.isEmpty());
    EXPECT_EQ(buffer, u"X999"_s);
}

TEST(CodigoLido, KeystrokeBufferStaysBounded)
{
    QString buffer = u"X"_s;
    for (int i = 0; i < 100000; ++i)
        codigo::capturaTecla(buffer, u'9');
    EXPECT_LE(buffer.size(), codigo::MaximoCodigoTeclado);
    const codigo::Tecla fim = codigo::capturaTecla(buffer, u'\r');
    ASSERT_TRUE(fim.codigo.has_value());
    EXPECT_EQ(fim.codigo->size(), codigo::MaximoCodigoTeclado - 1);
}

} // namespace
} // namespace pcr1::test
