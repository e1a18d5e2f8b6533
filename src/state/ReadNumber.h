#pragma once
#include <QStringView>
#include <QtGlobal>

// Reads the number at the beginning of a text, as numbers from the device,
// from files and from the preferences are read everywhere in the program:
// leading blanks are skipped, then an optional sign, digits and a decimal
// point with more digits. A text that does not begin with a number reads 0.
// The fraction is dropped toward zero; a number beyond the 64-bit range
// saturates at the nearest bound.
qint64 readLeadingNumber(QStringView text);
