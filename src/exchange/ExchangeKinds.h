#pragma once
// The kinds of exchange file: what each carries, how its files are named and described, and which
// page of the export window writes it.
#include <QString>
#include <optional>

namespace vnx::exchange {

enum class ExchangeKind { SKR, SVR, SVA, SSL, SSR, SPL, SAD, SSP, MSP, SAS, RTP, SSI, SSU };
inline constexpr int kKindCount = 13;

struct KindInfo {
    ExchangeKind kind;
    const char* extension; // ".SKR"
    const char* baseWord;  // first part of a proposed name: "Kreise"
    int exportPage;        // index of the export window's page
    const char* pageName;  // its tab sheet: "TKreise"
    const char* kindText;  // how lists of exchange files describe it
    const char* title;     // title of the export's messages
};

const KindInfo& kindInfo(ExchangeKind kind);
// The kind of an extension (".skr" in any case, with or without the point).
std::optional<ExchangeKind> kindOfExtension(const QString& extension);
// How a list of exchange files describes a file by its extension: the 13 kinds, ".SML",
// ".PSE", ".SCE", else "keine Importdatei".
QString kindTextOfFile(const QString& fileName);

QString extension(ExchangeKind kind);
QString baseWord(ExchangeKind kind);
QString title(ExchangeKind kind);

} // namespace vnx::exchange
