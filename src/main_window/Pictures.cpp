/*
 * Maps each Picture value to a resource file and keeps one slot per picture that is filled on
 * first use and kept for the whole run. pictureSlot builds a slot the first time a picture is
 * requested, from the files table indexed by the enumeration's value, and every named accessor
 * goes through it, so all callers share the same loaded picture.
 */
#include "main_window/Pictures.h"

#include <utility>

PictureSlot::PictureSlot(QString path, Loader loader) : path_(std::move(path)), loader_(std::move(loader))
{
    // With no loader given, the slot loads by constructing a QPixmap from the path, which gives a
    // null pixmap when the file cannot be read.
    if (!loader_)
        loader_ = [](const QString& file) { return QPixmap(file); };
}

QPixmap PictureSlot::get()
{
    // Only a null picture triggers a load, so a failed load is tried again on the next call.
    if (picture_.isNull())
        picture_ = loader_(path_);
    return picture_;
}

namespace {

constexpr QSize batterySize(43, 72);
constexpr QSize arrowSize(44, 35);
constexpr QSize trashSize(44, 55);

// The rows must stay in the order of the Picture enumeration, because pictureSlot indexes the
// table by the enumeration's integer value: trash, value 0, gives "trash3.png".
constexpr PictureFile files[] = {
    {Picture::trash, "trash3.png", trashSize},
    {Picture::trash_inv, "trash_inv2.png", trashSize},
    {Picture::left_, "left.png", arrowSize},
    {Picture::left_inv, "left_inv.png", arrowSize},
    {Picture::right, "right.png", arrowSize},
    {Picture::right_inv, "right_inv.png", arrowSize},
    {Picture::Batterie_00, "Batterie_00.png", batterySize},
    {Picture::Batterie_20, "Batterie_20.png", batterySize},
    {Picture::Batterie_40, "Batterie_40.png", batterySize},
    {Picture::Batterie_60, "Batterie_60.png", batterySize},
    {Picture::Batterie_80, "Batterie_80.png", batterySize},
    {Picture::Batterie_100, "Batterie_100.png", batterySize},
};

QPixmap picture(Picture p) { return pictureSlot(p).get(); }

}  // namespace

std::span<const PictureFile> pictureFiles() { return files; }

PictureSlot& pictureSlot(Picture p)
{
    // Kept for the whole run and never destroyed: a picture must not outlive
    // the application object, which is gone when statics are destroyed.
    static PictureSlot* pictureSlots[std::size(files)] = {};
    // p must be one of the twelve enumerators; their values, 0 to 11, index both the slot array
    // and the files table.
    const auto i = static_cast<std::size_t>(p);
    if (!pictureSlots[i])
        pictureSlots[i] = new PictureSlot(QStringLiteral(":/pictures/") + QLatin1String(files[i].file));
    return *pictureSlots[i];
}

QPixmap trash() { return picture(Picture::trash); }
QPixmap trash_inv() { return picture(Picture::trash_inv); }
QPixmap left_() { return picture(Picture::left_); }
QPixmap left_inv() { return picture(Picture::left_inv); }
QPixmap right() { return picture(Picture::right); }
QPixmap right_inv() { return picture(Picture::right_inv); }
QPixmap Batterie_00() { return picture(Picture::Batterie_00); }
QPixmap Batterie_20() { return picture(Picture::Batterie_20); }
QPixmap Batterie_40() { return picture(Picture::Batterie_40); }
QPixmap Batterie_60() { return picture(Picture::Batterie_60); }
QPixmap Batterie_80() { return picture(Picture::Batterie_80); }
QPixmap Batterie_100() { return picture(Picture::Batterie_100); }
