// zanto-label preview: where the labels are written and what it answers.

#include "labels/tool/LabelPreviewCommand.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace pcr1::test
{

namespace
{

// One label keeps the path as given. With more labels, -N goes before .png, and a name with no
// extension gets .png appended.
TEST(LabelPreviewCommand, OneLabelKeepsTheNameSeveralAreNumbered)
{
    EXPECT_EQ(labeltool::previewFileNames(u"out/id.png"_s, 1), QStringList{u"out/id.png"_s});
    EXPECT_EQ(labeltool::previewFileNames(u"out/id.png"_s, 2),
              (QStringList{u"out/id-1.png"_s, u"out/id-2.png"_s}));
    EXPECT_EQ(labeltool::previewFileNames(u"id"_s, 2), (QStringList{u"id-1.png"_s, u"id-2.png"_s}));
}

TEST(LabelPreviewCommand, WritesOnePngPerLabelAndReportsUnknownCommands)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The error stream is a temporary file, so the test can rewind it and read what runPreview
    // wrote.
    std::FILE *err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    // The second label has the unknown ^QQ. It is still written, and the run still exits 0.
    const QByteArray zpl = "^XA^PW80^LL40^FO0,0^GB8,8,8^FS^XZ^XA^PW80^LL40^QQ^XZ";
    const labeltool::PreviewRequest request{zpl, 300, dir.filePath(u"label.png"_s)};
    EXPECT_EQ(labeltool::runPreview(request, {}, err), 0);
    std::rewind(err);
    char buffer[2048] = {};
    const size_t read = std::fread(buffer, 1, sizeof buffer - 1, err);
    std::fclose(err);
    // The offset is counted in bytes from the start of the whole input, not of the label.
    const std::string expected = "unknown command ^QQ at byte " + std::to_string(zpl.indexOf("^QQ"));
    EXPECT_NE(std::string(buffer, read).find(expected), std::string::npos) << buffer;

    const QImage first(dir.filePath(u"label-1.png"_s));
    // The image size comes from ^PW80 and ^LL40 in dots; the 300 dpi affects only the stored
    // resolution.
    ASSERT_EQ(first.size(), QSize(80, 40));
    EXPECT_EQ(qGray(first.pixel(4, 4)), 0);
    EXPECT_EQ(qGray(first.pixel(20, 20)), 255);
    // The dpi is stored as dots per metre: 300 / 0.0254 is 11811.02, rounded to 11811.
    EXPECT_EQ(first.dotsPerMeterX(), qRound(300 / 0.0254));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"label-2.png"_s)));
}

TEST(LabelPreviewCommand, TextWithoutALabelWritesNothingAndFails)
{
    QTemporaryDir dir;
    std::FILE *err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    // The input only downloads a graphic and has no ^XA, so no label exists. The run returns 1 and
    // writes no file.
    EXPECT_EQ(labeltool::runPreview({"~DGR:A.GRF,1,1,FF", 203, dir.filePath(u"x.png"_s)}, {}, err), 1);
    std::fclose(err);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"x.png"_s)));
}

} // namespace

} // namespace pcr1::test
