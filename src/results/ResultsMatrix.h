#pragma once
// The results matrix: home club by row, away club by column, one of five contents per cell,
// the detail line of a clicked pairing and the three prints.
#include "platform/report/ReportRequest.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vnx {

// The contents, numbered as the print's AnzeigeNummer.
enum class MatrixContent { Results = 0, Matchdays = 1, Dates = 2, Referees = 3, ResultOrDate = 4 };

struct MatrixMatch {
    int spielNr = 0;
    int home = 0, away = 0;
    int toreV1 = -1, toreV2 = -1;
    int spieltag = 0;
    QDate datum; // invalid: no date
    QString zeit;
    QString schiriNr;
};

// The plan's matches in SpielNr order. Throws db::DbError.
std::vector<MatrixMatch> LoadMatrixMatches(int planId);

// Cell text of a printed result: "3 : 1", "ausg.", "verl.", "Abbr.", "X : 0", "0 : X", "X : X";
// empty without a result.
QString MatrixResultText(int toreV1, int toreV2);
// "dd.mm." of a date, empty for no date.
QString MatrixDateText(const QDate& date);
// "ddd, dd. mmm. yyyy" in German ("Sa, 05. Okt. 2024"); a month name with its own point gets no
// second one. Empty for no date.
QString MatrixLongDate(const QDate& date);
// The referee cell: "SRName, SRVorname" of the number; empty for an empty number, "0" or a
// number that is not in Schiri. Throws db::DbError.
QString MatrixRefereeText(const QString& schiriNr);

// The cells (column, row) 0..clubCount of the matrix. Row 0 and column 0 are the heads.
struct MatrixCells {
    int size = 0; // clubCount + 1
    std::vector<QString> text, hint;
    explicit MatrixCells(int clubCount = 0);
    QString& at(int col, int row) { return text[std::size_t(row * size + col)]; }
    const QString& at(int col, int row) const { return text[std::size_t(row * size + col)]; }
    QString& hintAt(int col, int row) { return hint[std::size_t(row * size + col)]; }
    const QString& hintAt(int col, int row) const { return hint[std::size_t(row * size + col)]; }
};

// Writes the cells of the matches for the content, in SpielNr order (the later match of a
// pairing wins its cell); results and result-or-date also set the hints, the other contents
// keep them. Cells of no match are never written. Throws db::DbError (referee look-up).
void FillMatrix(MatrixCells& cells, const std::vector<MatrixMatch>& matches, MatrixContent content);

// The detail line of a clicked pairing: the first match of it in SpielNr order.
struct MatrixDetail {
    bool found = false;
    int spielNr = 0;
    QString datum, zeit, ergebnis;
};
MatrixDetail MatrixDetailFor(const std::vector<MatrixMatch>& matches, int home, int away);

// The bands of the print at the template's font size: the row heads' column as wide as the widest
// head (layout pixels) and as many of `columns` away clubs side by side as leave every cell its
// longest word (a word breaks only after a hyphen); bands of even width.
struct MatrixBands {
    int columns = 1;
    int headWidth = 0;
};
MatrixBands MatrixBandsFor(const std::vector<QString>& cells, const QStringList& rowHeads, int columns, double pointSize);

// The print of a content, the away clubs in bands (MatrixBandsFor); staffel is the text of the results window's division label.
report::ReportRequest MatrixRequest(MatrixContent content, int planId, const QString& staffel);

} // namespace vnx
