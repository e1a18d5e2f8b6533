#pragma once
// The main window's pictures. Each accessor loads its file from the
// program's resources (":/pictures/...") the first time it is called and
// from then on hands out that same picture. A load that gives no picture
// leaves the slot empty, so the next call tries the file again; a picture
// once obtained is kept until the program ends.

#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>
#include <span>

// One picture slot: a file and the picture obtained from it.
class PictureSlot {
public:
    using Loader = std::function<QPixmap(const QString& path)>;

    explicit PictureSlot(QString path, Loader loader = {});

    // The picture, loading the file when the slot is still empty; a null
    // picture when the file cannot be loaded.
    QPixmap get();
    bool isFilled() const { return !picture_.isNull(); }
    const QString& path() const { return path_; }

private:
    QString path_;
    Loader loader_;
    QPixmap picture_;
};

// The twelve pictures, each with its resource file and the size it is drawn at.
enum class Picture {
    trash, trash_inv, left_, left_inv, right, right_inv,
    Batterie_00, Batterie_20, Batterie_40, Batterie_60, Batterie_80, Batterie_100,
};

struct PictureFile {
    Picture picture;
    const char* file;  // the name in the resources, as "trash3.png"
    QSize size;        // the size of the well that shows it
};

// Every picture's file, in the order of the Picture enumeration.
std::span<const PictureFile> pictureFiles();

// The slot of a picture (shared by every caller).
PictureSlot& pictureSlot(Picture picture);

// The accessors.
QPixmap trash();
QPixmap trash_inv();
QPixmap left_();
QPixmap left_inv();
QPixmap right();
QPixmap right_inv();
QPixmap Batterie_00();
QPixmap Batterie_20();
QPixmap Batterie_40();
QPixmap Batterie_60();
QPixmap Batterie_80();
QPixmap Batterie_100();
