/*
 * Checks the picture table and the lazily filled slots behind it. For each Picture value, the
 * table entry at that index must name the file and size, the slot's path must point under the
 * ":/pictures/" resource prefix, and the accessor must return a non-null pixmap of that size and
 * the same shared pixmap on every call. PictureSlot is also driven directly through a counting
 * loader: the loader runs only on the first get(), runs again after a null result, and is not
 * called again once a picture is held, even after the file is removed.
 */
#include "main_window/Pictures.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::TestEnvironment;

// One row per Picture: the enum value used as an index into pictureFiles(), the free accessor
// function, the file name expected under the resource prefix, and the pixel size the loaded pixmap
// must have.
struct AccessorCase {
    Picture picture;
    QPixmap (*accessor)();
    const char* file;
    QSize size;
};

const AccessorCase accessors[] = {
    {Picture::trash, &trash, "trash3.png", {44, 55}},
    {Picture::trash_inv, &trash_inv, "trash_inv2.png", {44, 55}},
    {Picture::left_, &left_, "left.png", {44, 35}},
    {Picture::left_inv, &left_inv, "left_inv.png", {44, 35}},
    {Picture::right, &right, "right.png", {44, 35}},
    {Picture::right_inv, &right_inv, "right_inv.png", {44, 35}},
    {Picture::Batterie_00, &Batterie_00, "Batterie_00.png", {43, 72}},
    {Picture::Batterie_20, &Batterie_20, "Batterie_20.png", {43, 72}},
    {Picture::Batterie_40, &Batterie_40, "Batterie_40.png", {43, 72}},
    {Picture::Batterie_60, &Batterie_60, "Batterie_60.png", {43, 72}},
    {Picture::Batterie_80, &Batterie_80, "Batterie_80.png", {43, 72}},
    {Picture::Batterie_100, &Batterie_100, "Batterie_100.png", {43, 72}},
};

TEST(Pictures, EachAccessorLoadsItsFileAtTheWellsSizeAndKeepsIt)
{
    TestEnvironment env;
    // Stops the test when the table and this array differ in length, so indexing pictureFiles() by
    // enum value below stays in range for every row listed.
    ASSERT_EQ(pictureFiles().size(), std::size(accessors));
    for (const AccessorCase& c : accessors) {
        SCOPED_TRACE(c.file);
        const PictureFile& file = pictureFiles()[static_cast<std::size_t>(c.picture)];
        EXPECT_STREQ(file.file, c.file);
        EXPECT_EQ(file.size, c.size);
        EXPECT_EQ(pictureSlot(c.picture).path(), QStringLiteral(":/pictures/") + QLatin1String(c.file));
        // The path must resolve in Qt's resource system, so a picture left out of the resources
        // fails here, before any pixmap is loaded.
        EXPECT_TRUE(QFile::exists(pictureSlot(c.picture).path()));

        const QPixmap first = c.accessor();
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(first.size(), c.size);
        EXPECT_TRUE(pictureSlot(c.picture).isFilled());
        // The same picture every time.
        EXPECT_EQ(c.accessor().cacheKey(), first.cacheKey());
    }
}

TEST(Pictures, HighlightedFormsDifferFromTheirPlainForms)
{
    TestEnvironment env;
    EXPECT_NE(trash().toImage(), trash_inv().toImage());
    EXPECT_NE(left_().toImage(), left_inv().toImage());
    EXPECT_NE(right().toImage(), right_inv().toImage());
    EXPECT_NE(left_().toImage(), right().toImage());
    // The six battery levels are six different pictures.
    const QImage levels[] = {Batterie_00().toImage(), Batterie_20().toImage(), Batterie_40().toImage(),
                             Batterie_60().toImage(), Batterie_80().toImage(), Batterie_100().toImage()};
    // Only neighbours are compared: i runs from 0 to 4 over six images, so two levels that are not
    // adjacent could match without failing.
    for (std::size_t i = 0; i + 1 < std::size(levels); ++i)
        EXPECT_NE(levels[i], levels[i + 1]) << i;
}

TEST(PictureSlot, ReadsItsFileOnceAndOnlyWhenAskedFor)
{
    TestEnvironment env;
    int opened = 0;
    // The loader counts its calls so the test can see how often the slot reads the file, and it
    // still loads through QPixmap so the result is a real picture.
    PictureSlot slot(QStringLiteral(":/pictures/right.png"), [&](const QString& path) {
        ++opened;
        return QPixmap(path);
    });
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(slot.isFilled());
    const qint64 key = slot.get().cacheKey();
    slot.get();
    slot.get();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(slot.get().cacheKey(), key);
}

TEST(PictureSlot, AFailedLoadIsTriedAgainAtTheNextCall)
{
    TestEnvironment env;
    // A fresh temporary directory holds no file yet, so the first two get() calls load nothing and
    // return null pictures.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("right_inv.png"));
    int opened = 0;
    PictureSlot slot(path, [&](const QString& p) {
        ++opened;
        return QPixmap(p);
    });

    EXPECT_TRUE(slot.get().isNull());
    EXPECT_TRUE(slot.get().isNull());
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(slot.isFilled());

    // With the real picture copied to the stored path, the third loader call succeeds and yields
    // the 44 by 35 pixmap.
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/pictures/right_inv.png"), path));
    const QPixmap loaded = slot.get();
    EXPECT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.size(), QSize(44, 35));
    EXPECT_EQ(opened, 3);

    // Once obtained, the picture stays even when the file goes away.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(slot.get().cacheKey(), loaded.cacheKey());
    EXPECT_EQ(opened, 3);
}

TEST(PictureSlot, DefaultLoaderReadsAFileByName)
{
    TestEnvironment env;
    // Built without a loader, the slot reads by file name; a resource that does not exist yields a
    // null pixmap.
    PictureSlot missing(QStringLiteral(":/pictures/no-such-picture.png"));
    EXPECT_TRUE(missing.get().isNull());
    PictureSlot present(QStringLiteral(":/pictures/trash3.png"));
    EXPECT_EQ(present.get().size(), QSize(44, 55));
}

}  // namespace
