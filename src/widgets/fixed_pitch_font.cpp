#include "widgets/fixed_pitch_font.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace rz {
namespace {

QFont sized(QFont font, int point_size, bool bold) {
    font.setPointSize(point_size);
    font.setBold(bold);
    return font;
}

} // namespace

// Measured rather than taken from QFontInfo::fixedPitch(): fontconfig flags some faces as
// proportional although every character a weight uses has the same advance (Noto Sans Mono,
// which "Courier New" resolves to where fonts-noto-mono is installed).
bool Has_equal_advances(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QStringLiteral("i"));
    if (width <= 0) return false;
    for (const QString& sample : {QStringLiteral("W"), QStringLiteral("0"), QStringLiteral(" ")})
        if (!qFuzzyCompare(metrics.horizontalAdvance(sample), width)) return false;
    return true;
}

QFont Fixed_pitch_font(int point_size, bool bold) {
    // "Courier New" first, as the weights have always been shown; the hints only steer
    // fontconfig's substitute where the face is missing.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    courier = sized(courier, point_size, bold);
    if (Has_equal_advances(courier)) return courier;

    const QFont system =
        sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), point_size, bold);
    if (Has_equal_advances(system)) return system;

    // Installed with the program's dependencies (fonts-dejavu-core).
    QFont dejavu(QStringLiteral("DejaVu Sans Mono"));
    dejavu.setStyleHint(QFont::TypeWriter);
    dejavu = sized(dejavu, point_size, bold);
    return Has_equal_advances(dejavu) ? dejavu : system;
}

} // namespace rz
