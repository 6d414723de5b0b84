// Conversions between colours and their stored 0x00BBGGRR decimal text.
#include "customize/colorscheme.h"

namespace colorscheme {

// Packs a colour into one number with red in the lowest byte, unpacks it again, and reads or sets
// single colours in a widget's palette.
quint32 toColorValue(const QColor &color)
{
    // Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. Alpha is not kept.
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

QColor fromColorValue(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

std::optional<QColor> fromStored(const QString &text)
{
    bool ok = false;
    // Surrounding blanks are tolerated, as " 0" is still black.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // Empty text fails the conversion and gives none; 16777215 (white) is the highest value
    // accepted.
    if (!ok || value < 0 || value > 0xFFFFFF)
        return std::nullopt;
    return fromColorValue(quint32(value));
}

QString toStored(const QColor &color)
{
    return QString::number(toColorValue(color));
}

} // namespace colorscheme
