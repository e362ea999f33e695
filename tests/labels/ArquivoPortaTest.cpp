/*
 * Tests of the printer's port file. lePortaArquivo takes the file's first line, drops its first
 * seven characters and trims the rest. It returns an empty value when the file is missing, and an
 * empty text when the line is too short. gravaPortaArquivo replaces the file with a single line
 * "[PORTA] <port>" with no line end, and caminhoArquivoPorta is PORT.INI in the current directory.
 */
#include "labels/ArquivoPorta.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

using namespace pcr1::labels;

struct CasoArquivoPorta {
    const char *conteudo;
    const char *porta;
};

class LeituraArquivoPorta : public ::testing::TestWithParam<CasoArquivoPorta>
{
};

// Each case writes its content as the whole file, so a short or empty file gives an empty port,
// not a missing one.
TEST_P(LeituraArquivoPorta, firstLineFromTheEighthCharacterTrimmed)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("PORT.INI"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(GetParam().conteudo);
    arquivo.close();
    EXPECT_EQ(lePortaArquivo(caminho), QString::fromUtf8(GetParam().porta));
}

// In the fifth case, "\r\n" ends the first line, so only the first port is read and its blanks are
// trimmed.
INSTANTIATE_TEST_SUITE_P(PortFile, LeituraArquivoPorta,
                         ::testing::Values(CasoArquivoPorta{"[PORTA] LPT1", "LPT1"},
                                           CasoArquivoPorta{"[PORTA]", ""}, CasoArquivoPorta{"[PO", ""},
                                           CasoArquivoPorta{"", ""},
                                           CasoArquivoPorta{"[PORTA]   tcp://10.0.0.5:9100  \r\n[PORTA] LPT2",
                                                            "tcp://10.0.0.5:9100"},
                                           // Whatever the first seven characters are, they are dropped.
                                           CasoArquivoPorta{"XXXXXXX\\\\srv\\zebra", "\\\\srv\\zebra"}));

TEST(ArquivoPorta, missingFileIsNoPortAndWritingReplacesTheFile)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("PORT.INI"));
    EXPECT_FALSE(lePortaArquivo(caminho).has_value());
    // The second write replaces the first, so the file holds only LPT3.
    gravaPortaArquivo(QStringLiteral("COM2"), caminho);
    gravaPortaArquivo(QStringLiteral("LPT3"), caminho);
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), QByteArray("[PORTA] LPT3")) << "one line, no line end";
    EXPECT_EQ(caminhoArquivoPorta(), QDir::current().filePath(QStringLiteral("PORT.INI")));
}

} // namespace
