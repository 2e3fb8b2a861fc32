/*
 * Holds the fixed table of exchange kinds and answers lookups in it, either by enum value or by
 * file extension. Export code goes from a kind to its extension, base word and title, while the
 * file listing goes from a file name back to a kind or its German text. The table is constant
 * after its first use, so there is no order of calls to keep.
 */
#include "exchange/ExchangeKinds.h"

#include <QFileInfo>
#include <array>

namespace vnx::exchange {

namespace {

using K = ExchangeKind;

const std::array<KindInfo, kKindCount>& kinds()
{
    // The rows must stand in the order of the enum, because kindInfo uses the enum value as the
    // index. A new kind needs its row at the matching place and a higher kKindCount.
    static const std::array<KindInfo, kKindCount> table = {{
        {K::SKR, ".SKR", "Kreise", 0, "TKreise", "Kreise (Stammdaten)", "Kreise exportieren"},
        {K::SVR, ".SVR", "Vereine", 1, "TVereine", "Vereine (Stammdaten)", "Vereine exportieren"},
        {K::SVA, ".SVA", "VAnschrift", 2, "TVereine2", "Vereinsanschriften (Stammdaten)", "Vereinsanschriften exportieren"},
        {K::SSL, ".SSL", "Spieler", 3, "TSpieler", "Spieler (Stammdaten)", "Spieler exportieren"},
        {K::SSR, ".SSR", "Schiri", 4, "TSchiri", "Schiedsrichter (Stammdaten)", "Schiedsrichter exportieren"},
        {K::SPL, ".SPL", "Platz", 5, "TPlatz", "Plätze (Stammdaten)", "Plätze exportieren"},
        {K::SAD, ".SAD", "Adressen", 6, "TAdressen", "Adressen (Stammdaten)", "Adressen exportieren"},
        {K::SSP, ".SSP", "Spielplan", 7, "TSpielplan", "Spielplan für VORNIX 4 PLUS", "Spielplan exportieren"},
        {K::MSP, ".MSP", "Spielplan", 7, "TSpielplan", "Spielplan für VALMERTO", "Spielplan exportieren"},
        {K::SAS, ".SAS", "SRAnsetzungen", 7, "TSpielplan", "Schiedsrichteransetzungen", "Schiedsrichteransetzungen exportieren"},
        {K::RTP, ".RTP", "Rahmenplan", 9, "TRahmen", "Rahmenterminplan", "Rahmenterminplan exportieren"},
        {K::SSI, ".SSI", "SRSollIst", 10, "TSRSollIst", "SR-Soll-Ist", "SR-Soll-Ist-Auswertung exportieren"},
        {K::SSU, ".SSU", "SRSchulung", 11, "TSRSchulung", "SR-Schulung", "SR-Schulungen exportieren"},
    }};
    return table;
}

QString withPoint(const QString& extension)
{
    // Lets callers pass "SSL", as QFileInfo gives it, or ".SSL", as the table has it.
    return extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
}

} // namespace

const KindInfo& kindInfo(ExchangeKind kind)
{
    return kinds()[size_t(kind)];
}

std::optional<ExchangeKind> kindOfExtension(const QString& ext)
{
    const QString e = withPoint(ext);
    // Case is ignored, so "ssl" becomes ".ssl" and finds the SSL row. An empty extension becomes
    // "." and matches no row.
    for (const KindInfo& k : kinds())
        if (e.compare(QLatin1String(k.extension), Qt::CaseInsensitive) == 0)
            return k.kind;
    return std::nullopt;
}

QString kindTextOfFile(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return QStringLiteral("keine Importdatei");
    if (const auto k = kindOfExtension(suffix))
        return QString::fromUtf8(kindInfo(*k).kindText);
    // These three extensions have a text but no ExchangeKind, so kindOfExtension does not find
    // them and they are matched by hand.
    const QString e = suffix.toUpper();
    if (e == QLatin1String("SML"))
        return QStringLiteral("Spielermeldeliste");
    if (e == QLatin1String("PSE"))
        return QStringLiteral("Spielplan für VORNIX 4.0 oder MATORA 6.0");
    if (e == QLatin1String("SCE"))
        return QStringLiteral("Ansetzungsschlüssel");
    return QStringLiteral("keine Importdatei");
}

QString extension(ExchangeKind kind)
{
    return QString::fromLatin1(kindInfo(kind).extension);
}

QString baseWord(ExchangeKind kind)
{
    return QString::fromLatin1(kindInfo(kind).baseWord);
}

QString title(ExchangeKind kind)
{
    // Titles and kind texts contain umlauts, as in "Plätze", and need UTF-8 decoding; extensions
    // and base words are plain ASCII, where Latin-1 gives the same result.
    return QString::fromUtf8(kindInfo(kind).title);
}

} // namespace vnx::exchange
