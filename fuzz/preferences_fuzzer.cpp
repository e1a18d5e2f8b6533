// Fuzz target: a preferences file as the start finds it. The bytes are
// decoded as the start decodes them (UTF-8, a byte order mark dropped) and
// read line by line, in both editions. Whatever the file held, the values
// read must come back unchanged when the close writes them and the next
// start reads that file: a hostile or damaged file may give odd settings,
// but they must stay the settings the user has from then on.

#include "FuzzCheck.h"
#include "state/Module1.h"
#include "state/Preferences.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <cstdint>

using fuzz::check;

namespace {

QString decoded(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    return utf8(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = decoded(QByteArrayView(data, static_cast<qsizetype>(size)));
    for (const char* edition : {"mac", "win"}) {
        Module1::OSystem = QString::fromLatin1(edition);
        const Preferences::Values values = Preferences::parse(text);
        check(values.language.toUcs4().size() <= 3);

        Preferences::buildPrefDat(values);
        check(Module1::PrefDat.startsWith(Module1::PrefDatSource + Module1::lineEnd() + Module1::PrefDatTarget));
        check(Module1::PrefDat.count(Module1::lineEnd()) == 13);
        check(Preferences::parse(decoded(Module1::PrefDat.toUtf8())) == values);
    }
    return 0;
}
