/*
 * Checks that defaultModulePath, given a bin folder, finds the module in the installed library
 * folder when it is there, falls back to the build tree's ../lib, and names the installed path
 * when neither exists. Each case builds a temporary tree with empty module files where it says,
 * and compares the result with the absolute path it expects.
 */
#include "host/ModulePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pcr1::test
{
namespace
{

const QString kLibrary = QStringLiteral("libPontoControleRastreabilidade1.so");

struct LayoutCase {
    const char *name;
    bool installedPresent;
    bool buildTreePresent;
    bool expectInstalled;
};

class ModulePathTest : public testing::TestWithParam<LayoutCase>
{
};

// A tree with bin/ and, where the case has them, the module in the installed
// library folder and in the build tree's lib/.
TEST_P(ModulePathTest, PicksTheModuleTheLayoutHolds)
{
    const LayoutCase &c = GetParam();
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const QDir root(tree.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("usr/bin")));
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    const QString installed =
        QDir::cleanPath(bin + QStringLiteral("/" PCR1_MODULE_DIR_FROM_BINDIR "/") + kLibrary);
    const QString buildTree = QDir::cleanPath(bin + QStringLiteral("/../lib/") + kLibrary);
    // The ASSERTs here only leave the lambda, so a failed placement records a failure while the
    // test goes on.
    const auto place = [](const QString &path) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    if (c.installedPresent)
        place(installed);
    // When the installed folder is the build tree's ../lib, the two paths are the same and the
    // file is placed once.
    if (c.buildTreePresent && buildTree != installed)
        place(buildTree);

    const QString expected = c.expectInstalled ? installed : buildTree;
    EXPECT_EQ(zanto::host::defaultModulePath(bin), expected);
    EXPECT_TRUE(QDir::isAbsolutePath(expected));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ModulePathTest,
                         testing::Values(LayoutCase{"Installed", true, false, true},
                                         LayoutCase{"BuildTree", false, true, false},
                                         LayoutCase{"BothInstalledWins", true, true, true},
                                         // The error then names where the module should be.
                                         LayoutCase{"NeitherNamesInstalled", false, false, true}),
                         [](const testing::TestParamInfo<LayoutCase> &info) { return info.param.name; });

} // namespace
} // namespace pcr1::test
