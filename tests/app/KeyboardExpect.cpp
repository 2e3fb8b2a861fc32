/*
 * Holds the expected keyboard behaviour of the program's windows as two constant tables: the Tab
 * order and the Enter moves for each window state, and the commands that another control of the
 * same window performs through a key. Nothing is checked or computed here; the accessors hand the
 * tables out, and a caller compares them with what a real window does. Controls are named by plain
 * strings, so a control renamed, added or moved in a form needs its rows changed here as well, in
 * every state and folder variant that lists it.
 */
#include "KeyboardExpect.h"

namespace vnx::test {

// Tab follows each form's order of controls; Enter in a field moves on to the next control
// passing over check boxes, except where the window gives the field a target of its own or a
// search.
const std::vector<ExpectedKeys>& expectedKeys()
{
    // A row gives the window state, the folders it holds for, the Tab order, and the Enter moves
    // written as from>to; "TPasswort" has Enter going from edPasswort to edPasswort2 and back.
    // Names are separated by blanks and adjacent literals are joined, so each continued piece must
    // end in a blank or two names run together. Where the folders change the result, Empty and
    // Data have separate rows: "TForm1" has btnM12 between btnM21 and btnM15 only with Data. A row
    // may also begin elsewhere in the cycle: "TSRAnsetzung" starts at cmbKreisAuswahl with Empty,
    // at edSRSuchen with Data.
    static const std::vector<ExpectedKeys> table = {
        {"TForm1", Folders::Empty,
         "btnM1 btnM3 btnM11 btnM14 btnM22 btnM2 btnM21 btnM15 btnM23 btnM6 btnM4 btnM13 btnM27 btnM25 btnM7 "
         "btnM5 btnM16 btnM20 btnM18 btnM19 btnM17 btnM26 btnM24 btnM9 btnM10 btnM8",
         ""},
        {"TForm1", Folders::Data,
         "btnM1 btnM3 btnM11 btnM14 btnM22 btnM2 btnM21 btnM12 btnM15 btnM23 btnM6 btnM4 btnM13 btnM27 btnM25 "
         "btnM7 btnM5 btnM16 btnM20 btnM18 btnM19 btnM17 btnM26 btnM24 btnM9 btnM10 btnM8",
         ""},
        {"TFrmStaffelLaden", Folders::Both,
         "ComboBox1 btnSchliessen",
         "ComboBox1>stays"},
        {"TFrmVereinLoesch", Folders::Both,
         "VCombo edGrund btnLoeschen cmbSpielzeit btnDruck btnHilfe btnEnde",
         "VCombo>edGrund edGrund>stays cmbSpielzeit>stays"},
        {"TPasswort", Folders::Both,
         "edPasswort edPasswort2",
         "edPasswort>edPasswort2 edPasswort2>edPasswort"},
        {"TfrmStandard", Folders::Both,
         "cmbPunkteWertung cmbTorWertung edFairPlayRot edFairPlayGR edFairPlayGelb edFairPlayZeit "
         "chkGelbSperre edGelbSperre chkGelbStaffel chkGelbRotSperre chkGelbRotStaffel cmbEigenerVerein "
         "cmbBundesland cmbSkin chkTitelleiste btnHGrund btnHBildLoeschen btnSpeichern btnHilfe btnEnde",
         "cmbPunkteWertung>cmbTorWertung cmbTorWertung>edFairPlayRot edFairPlayRot>edFairPlayGR "
         "edFairPlayGR>edFairPlayGelb edFairPlayGelb>edFairPlayZeit edFairPlayZeit>edGelbSperre "
         "edGelbSperre>cmbEigenerVerein cmbEigenerVerein>cmbBundesland cmbBundesland>cmbSkin cmbSkin>btnHGrund"},
        {"TAboutBox", Folders::Both,
         "OKButton",
         ""},
        {"TErstellenStart", Folders::Both,
         "EdBezeichnung cmbSpielzeit cmbAnzVer Edit1 cmbStaffelleiter cmbStufe cmbAltersklasse "
         "edVerbandNr cmbKreis edKreisNr edStaffelkennung chkSenioren chkJunioren chkFrauen btnEnde btnHilfe "
         "btnSchluessel btnRahmenterminplan btnAuswert",
         "EdBezeichnung>cmbSpielzeit cmbSpielzeit>cmbAnzVer cmbAnzVer>Edit1 Edit1>cmbStaffelleiter "
         "cmbStaffelleiter>cmbStufe cmbStufe>cmbAltersklasse cmbAltersklasse>edVerbandNr edVerbandNr>cmbKreis "
         "edKreisNr>edStaffelkennung edStaffelkennung>stays"},
        {"TErstellenStart PageControl1 page 1", Folders::Both,
         "cmbKreisAuswahl edVereinSuchen chkVSort_0 chkKurzName StammListe Staffelliste btnZurueck1 btnEnde "
         "btnHilfe btnSchluessel btnRahmenterminplan btnAuswert",
         "cmbKreisAuswahl>edVereinSuchen edVereinSuchen>chkVSort_0"},
        {"TErstellenStart PageControl1 page 1 with PnlVorhanden", Folders::Both,
         "cmbKreisAuswahl edVereinSuchen chkVSort_0 chkKurzName StammListe Staffelliste edBezNeu "
         "btnBezUebernehmen btnBezVerwerfen btnZurueck1 btnEnde btnHilfe btnSchluessel btnRahmenterminplan "
         "btnAuswert",
         "cmbKreisAuswahl>edVereinSuchen edVereinSuchen>chkVSort_0 edBezNeu>btnBezUebernehmen"},
        {"TErstellenStart PageControl1 page 2", Folders::Both,
         "Schluesselliste btnZurueck2 btnSpielplan2 btnEnde btnHilfe btnSchluessel btnRahmenterminplan "
         "btnAuswert",
         ""},
        {"TErstellenStart PageControl1 page 3", Folders::Both,
         "SpeedButton1 SpeedButton2 SpeedButton3 SpeedButton4 btnZurueck3 btnSpielplan3 btnEnde btnHilfe "
         "btnSchluessel btnRahmenterminplan btnAuswert",
         ""},
        {"TErstellenStart PageControl1 page 3 with SichtLabel", Folders::Both,
         "SpeedButton1 SpeedButton2 SpeedButton3 SpeedButton4 btnZurueck3 btnSpielplan3 btnEnde btnHilfe "
         "btnSchluessel btnRahmenterminplan btnAuswert",
         ""},
        {"TErstellenStart PageControl1 page 4", Folders::Both,
         "TerminListe SpeedButton11 SpeedButton12 SpeedButton13 btnTermineAusRahmenplan btnZurueck4 "
         "btnjahrZurueck btnMonatZurueck btnMonatWeiter btnJahrWeiter C cmbBundesland btnTerminlisteLoeschen "
         "cmbZeit btnSpielplan4 btnEnde btnHilfe btnSchluessel btnRahmenterminplan btnAuswert",
         "cmbBundesland>stays cmbZeit>btnSpielplan4"},
        {"TErstellenStart PageControl1 page 4 with AuswahlPanel", Folders::Both,
         "TerminListe SpeedButton11 SpeedButton12 SpeedButton13 btnTermineAusRahmenplan btnZurueck4 "
         "btnjahrZurueck btnMonatZurueck btnMonatWeiter btnJahrWeiter C cmbBundesland btnTerminlisteLoeschen "
         "ListBox1 btnAuswahlOK btnAuswahlAbbrechen cmbZeit btnSpielplan4 btnEnde btnHilfe btnSchluessel "
         "btnRahmenterminplan btnAuswert",
         "cmbBundesland>stays cmbZeit>btnSpielplan4"},
        {"TErstellenStart PageControl1 page 4 with PnlRahmenplan", Folders::Both,
         "TerminListe SpeedButton11 SpeedButton12 SpeedButton13 btnTermineAusRahmenplan btnZurueck4 "
         "btnjahrZurueck btnMonatZurueck btnMonatWeiter btnJahrWeiter C cmbBundesland btnTerminlisteLoeschen "
         "GRahmen chkTermineRahmen chkNachhol btnRahmenOK btnRahmenSchliessen cmbZeit btnSpielplan4 btnEnde "
         "btnHilfe btnSchluessel btnRahmenterminplan btnAuswert",
         "cmbBundesland>stays cmbZeit>btnSpielplan4"},
        {"TErstellenStart PageControl1 page 5", Folders::Both,
         "btnSpeichern btnZurueck5 btnEnde btnHilfe btnSchluessel btnRahmenterminplan btnAuswert",
         ""},
        {"TErstellenStart PageControl1 page 5 with PnlKopie", Folders::Both,
         "btnSpeichern edKopie edKennungKopie cmbStunden cmbMinuten chkZeitDiff_0 btnSpeichernKopie "
         "btnKopieAbbrechen btnZurueck5 btnEnde btnHilfe btnSchluessel btnRahmenterminplan btnAuswert",
         "edKopie>edKennungKopie edKennungKopie>box cmbStunden>cmbMinuten cmbMinuten>chkZeitDiff_0"},
        {"TErstellenStart PageControl1 page 6", Folders::Both,
         "cmbKreisAuswahl1 btnStaffel chkPSort_0 chkPKurzName edVereinPokalSuchen VPokalliste "
         "btnPAlleUebernehmen btnPLoeschen Pokalteilnehmerliste btnZurueck7 btnSpielplan7 btnEnde btnHilfe "
         "btnSchluessel btnRahmenterminplan btnAuswert btnStammdaten",
         "cmbKreisAuswahl1>btnStaffel edVereinPokalSuchen>btnPAlleUebernehmen"},
        {"TErstellenStart PageControl1 page 6 with PnlPStaffel", Folders::Both,
         "cmbKreisAuswahl1 btnStaffel chkPSort_0 chkPKurzName edVereinPokalSuchen VPokalliste GPStaffel "
         "btnPAuswahl btnPAbbrechen btnPAlleUebernehmen btnPLoeschen Pokalteilnehmerliste btnZurueck7 "
         "btnSpielplan7 btnEnde btnHilfe btnSchluessel btnRahmenterminplan btnAuswert btnStammdaten",
         "cmbKreisAuswahl1>btnStaffel edVereinPokalSuchen>btnPAuswahl"},
        {"TErstellenStart PageControl1 page 7", Folders::Both,
         "Pokalliste KombiListe btnZurueck6 btnSpielplan6 btnEnde btnHilfe btnSchluessel btnRahmenterminplan "
         "btnAuswert",
         ""},
        {"TErstellenStart PageControl1 page 8", Folders::Both,
         "PTerminliste SpeedButton10 SpeedButton9 SpeedButton8 SpeedButton7 C2 cmbBundesland2 SpeedButton20 btnPStaffeltermine Staffelterminliste "
         "btnPokalTermineAusRahmen btnZurueck8 btnSpielplan5 btnEnde btnHilfe btnSchluessel "
         "btnRahmenterminplan btnAuswert",
         "cmbBundesland2>SpeedButton20"},
        {"TErstellenStart PageControl1 page 8 with PnlPStaffeltermine", Folders::Both,
         "PTerminliste SpeedButton10 SpeedButton9 SpeedButton8 SpeedButton7 C2 cmbBundesland2 SpeedButton20 btnPStaffeltermine GPStaffeltermine SpeedButton14 "
         "SpeedButton15 Staffelterminliste btnPokalTermineAusRahmen btnZurueck8 btnSpielplan5 btnEnde btnHilfe "
         "btnSchluessel btnRahmenterminplan btnAuswert",
         "cmbBundesland2>SpeedButton20"},
        {"TErstellenStart PageControl1 page 8 with PnlPokalRahmen", Folders::Both,
         "PTerminliste SpeedButton10 SpeedButton9 SpeedButton8 SpeedButton7 C2 cmbBundesland2 SpeedButton20 btnPStaffeltermine Staffelterminliste "
         "btnPokalTermineAusRahmen GPokalRahmen rbPRahmen chkPNachhol btnPRahmenWaehlen btnPRahmenSchliessen "
         "btnZurueck8 btnSpielplan5 btnEnde btnHilfe btnSchluessel btnRahmenterminplan btnAuswert",
         "cmbBundesland2>SpeedButton20"},
        {"TErstellenStart PageControl1 page 9", Folders::Both,
         "btnPokalSpeichern btnZurueck9 btnEnde btnHilfe btnSchluessel btnRahmenterminplan btnAuswert",
         ""},
        {"TfrmErstStart", Folders::Both,
         "RadioButton3 btnEnde btnHilfe btnLigaBearbeiten cmbStaffelleiter cmbStufe edVerbandNr "
         "cmbKreis edKreisNr edStaffelkennung btnSpielnummer edErsteSpielnummer EdBezeichnung cmbSpielzeit cmbAnzVer "
         "cmbPktWertung cmbTorWertung cmbAufsteiger cmbAbsteiger cmbRelegation cmbRelegationAbstieg "
         "cmbAltersklasse chkSenioren chkJunioren chkFrauen Edit1",
         "cmbStaffelleiter>cmbStufe cmbStufe>edVerbandNr edVerbandNr>cmbKreis edKreisNr>edStaffelkennung "
         "edStaffelkennung>box edErsteSpielnummer>EdBezeichnung EdBezeichnung>cmbSpielzeit "
         "cmbSpielzeit>cmbAnzVer cmbAnzVer>cmbPktWertung cmbPktWertung>cmbTorWertung "
         "cmbTorWertung>cmbAufsteiger cmbAufsteiger>cmbAbsteiger cmbAbsteiger>cmbRelegation "
         "cmbRelegation>cmbRelegationAbstieg cmbRelegationAbstieg>cmbAltersklasse cmbAltersklasse>Edit1 "
         "Edit1>RadioButton3"},
        {"TfrmErstStart PageControl1 page 1", Folders::Both,
         "cmbKreisAuswahl chkVSort_0 edVereinSuchen StammListe chkKurzName StaffelListe btnZurueck1 btnEnde "
         "btnHilfe btnLigaBearbeiten",
         "cmbKreisAuswahl>chkVSort_0 edVereinSuchen>StaffelListe"},
        {"TfrmErstStart PageControl1 page 1 with PnlVorhanden", Folders::Both,
         "cmbKreisAuswahl chkVSort_0 edVereinSuchen StammListe chkKurzName StaffelListe edBezNeu "
         "btnBezUebernehmen btnBezVerwerfen btnZurueck1 btnEnde btnHilfe btnLigaBearbeiten",
         "cmbKreisAuswahl>chkVSort_0 edVereinSuchen>StaffelListe edBezNeu>btnBezUebernehmen"},
        {"TfrmErstStart PageControl1 page 2", Folders::Both,
         "VGrid PlanGrid btnErst1 btnErst2 btnErst3 btnErst4 btnErst5 btnErst6 btnErst7 btnZurueck2 "
         "btnSpielplan2 btnEnde btnHilfe btnLigaBearbeiten",
         ""},
        {"TfrmErstStart PageControl1 page 3", Folders::Both,
         "TerminListe SpeedButton3 SpeedButton4 SpeedButton5 btnZurueck3 btnSpielplan3 btnJahrZurueck "
         "btnJahrWeiter btnMonatZurueck btnMonatWeiter C cmbBundesland cmbZeit AnstossGrid btnEnde btnHilfe "
         "btnLigaBearbeiten",
         "cmbBundesland>cmbZeit"},
        {"TfrmErstStart PageControl1 page 3 with AuswahlPanel", Folders::Both,
         "TerminListe SpeedButton3 SpeedButton4 SpeedButton5 ListBox1 btnAuswaehlen btnAbbrechen btnZurueck3 "
         "btnSpielplan3 btnJahrZurueck btnJahrWeiter btnMonatZurueck btnMonatWeiter C cmbBundesland cmbZeit "
         "AnstossGrid btnEnde btnHilfe btnLigaBearbeiten",
         "cmbBundesland>cmbZeit"},
        {"TfrmErstStart PageControl1 page 4", Folders::Both,
         "btnSpeichern btnZurueck4 btnEnde btnHilfe btnLigaBearbeiten",
         ""},
        {"TfrmErstStart PageControl1 page 4 with PnlKopie", Folders::Both,
         "btnSpeichern edKopie edKennungKopie cmbStunden cmbMinuten chkZeitDiff_2 btnSpeichernKopie "
         "btnKopieAbbrechen btnZurueck4 btnEnde btnHilfe btnLigaBearbeiten",
         "edKopie>edKennungKopie edKennungKopie>box cmbStunden>cmbMinuten cmbMinuten>chkZeitDiff_2"},
        {"TfrmSchluessel", Folders::Both,
         "cmbSpieltag btnTagWeiter btnNeu btnOeffnen btnSpeichern1 btnLoeschen "
         "btnDruckListe btnDruck btnExport btnImport btnAuswert btnHilfe btnEnde btnTagZurueck",
         "cmbSpieltag>btnTagWeiter"},
        {"TfrmSchluessel with pnlNeu", Folders::Both,
         "btnTagZurueck cmbSpieltag btnTagWeiter edBezeichnung cmbVereine cmbKontrolle "
         "btnNeuSpeichern btnNeuAbbrechen btnNeu btnOeffnen btnSpeichern1 btnLoeschen btnDruckListe btnDruck "
         "btnExport btnImport btnAuswert btnHilfe btnEnde",
         "cmbSpieltag>btnTagWeiter edBezeichnung>cmbVereine cmbVereine>cmbKontrolle "
         "cmbKontrolle>btnNeuSpeichern"},
        {"TfrmSchluessel with pnlOhne", Folders::Both,
         "btnSpielEinfuegen btnTagAnfuegen btnTagSpeichern btnTagZurueck cmbSpieltag btnTagWeiter "
         "btnNeu btnOeffnen btnSpeichern1 btnLoeschen btnDruckListe btnDruck btnExport btnImport btnAuswert "
         "btnHilfe btnEnde",
         "cmbSpieltag>btnTagWeiter"},
        {"TRahmenplan", Folders::Both,
         "G btnNeuerPlan btnPlanLaden btnSpeichern btnDruck btnPlanLoeschen btnText btnEinstell btnAuswert "
         "btnHilfe btnBeenden",
         ""},
        {"TRahmenplan with pnlNeu", Folders::Both,
         "G btnNeuerPlan btnPlanLaden btnSpeichern btnDruck btnPlanLoeschen btnText btnEinstell btnAuswert "
         "btnHilfe btnBeenden cmbNeuSpielzeit edNeuBezeichnung edTerminVon edTerminBis rbSonntage rbSamstage "
         "chkWinterpause edWinterVon edWinterBis spnNeuPokal cmbNeuTyp btnNeuSpeichern btnNeuSchliessen",
         "cmbNeuSpielzeit>edNeuBezeichnung edNeuBezeichnung>edTerminVon edTerminVon>edTerminBis "
         "edTerminBis>rbSonntage edWinterVon>edWinterBis edWinterBis>spnNeuPokal spnNeuPokal>cmbNeuTyp "
         "cmbNeuTyp>btnNeuSpeichern"},
        {"TRahmenplan with pnlLaden", Folders::Both,
         "G btnNeuerPlan btnPlanLaden btnSpeichern btnDruck btnPlanLoeschen btnText btnEinstell btnAuswert "
         "btnHilfe btnBeenden cmbPlanLaden btnLaden btnLadenAbbrechen",
         "cmbPlanLaden>btnLaden"},
        {"TRahmenplan with pnlEinstell", Folders::Both,
         "G btnNeuerPlan btnPlanLaden btnSpeichern btnDruck btnPlanLoeschen btnText btnEinstell btnAuswert "
         "btnHilfe btnBeenden edEinstBezeichnung spnEinstPokal btnEinstSpeichern btnEinstSchliessen",
         "edEinstBezeichnung>spnEinstPokal spnEinstPokal>btnEinstSpeichern"},
        {"TRahmenplan with pnlTermin", Folders::Both,
         "G btnNeuerPlan btnPlanLaden btnSpeichern btnDruck btnPlanLoeschen btnText btnEinstell btnAuswert "
         "btnHilfe btnBeenden edNeuTermin btnTerminSpeichern btnTerminAbbrechen",
         "edNeuTermin>btnTerminSpeichern"},
        {"TRahmenplan with pnlTagVerschieben", Folders::Both,
         "G btnNeuerPlan btnPlanLaden btnSpeichern btnDruck btnPlanLoeschen btnText btnEinstell btnAuswert "
         "btnHilfe btnBeenden btnTagVerschieben btnTagSchliessen",
         ""},
        {"TRahmenplan pages page 1", Folders::Both,
         "edText1 edText2 edText3 edText4 btnZurueck btnNeuerPlan btnPlanLaden btnSpeichern btnDruck "
         "btnPlanLoeschen btnText btnEinstell btnAuswert btnHilfe btnBeenden",
         ""},
        {"TSaisonwechsel", Folders::Empty,
         "btnAktiv btnAktivLoeschen btnStaffel btnBericht btnEnde",
         ""},
        {"TSaisonwechsel", Folders::Data,
         "cmbSpielzeit btnAktiv btnAktivLoeschen btnStaffel btnBericht btnEnde",
         "cmbSpielzeit>btnAktiv"},
        {"TSaisonwechsel with lblGesperrt", Folders::Empty,
         "btnAktiv btnAktivLoeschen btnStaffel btnBericht btnEnde",
         ""},
        {"TSaisonwechsel with lblGesperrt", Folders::Data,
         "cmbSpielzeit btnAktiv btnAktivLoeschen btnStaffel btnBericht btnEnde",
         "cmbSpielzeit>btnAktiv"},
        {"TFrmStamm", Folders::Both,
         "VereinCombo edtVon edtVon/button chkVon edtBis edtBis/button chkBis cmbAuswahl chkNurAktive "
         "RGGeschlecht_0 chkAktivSetzen edtSuchName edtSuchPass StammListe btnAlleUebernehmen btnAlleLoeschen "
         "Staffelliste btnErfassen btnHilfe btnBeenden",
         "VereinCombo>edtVon edtVon>edtBis edtBis>cmbAuswahl cmbAuswahl>RGGeschlecht_0 edtSuchName>stays "
         "edtSuchPass>stays"},
        {"TFrmStamm with PnlErfassen", Folders::Both,
         "edtPass VereinCombo1 edtName edtVorname edtGebDat edtGebDat/button chkAktiv RGSex_0 edtPflicht "
         "edtPflicht/button edtFreund edtFreund/button btnStammStaffel btnStamm btnPanelSchliessen btnErfassen "
         "btnHilfe btnBeenden VereinCombo edtVon edtVon/button chkVon edtBis edtBis/button chkBis cmbAuswahl "
         "chkNurAktive RGGeschlecht_0 chkAktivSetzen edtSuchName edtSuchPass StammListe btnAlleUebernehmen "
         "btnAlleLoeschen Staffelliste",
         "edtPass>VereinCombo1 VereinCombo1>edtName edtName>edtVorname edtVorname>edtGebDat "
         "edtGebDat>edtPflicht edtPflicht>edtFreund edtFreund>chkAktiv VereinCombo>edtVon edtVon>edtBis "
         "edtBis>cmbAuswahl cmbAuswahl>RGGeschlecht_0 edtSuchName>stays edtSuchPass>stays"},
        {"TSpielerAusStaffel", Folders::Both,
         "cmbVereine cmbSpielzeit cmbStaffel StammListe btnAlleUebernehmen btnAlleLoeschen Staffelliste "
         "btnBeenden",
         "cmbVereine>cmbSpielzeit cmbSpielzeit>cmbStaffel cmbStaffel>btnAlleUebernehmen"},
        {"TSpielertest", Folders::Both,
         "G QScrollArea GT chkMarkiert btnRichtig edRPassNr edRName edRVorname edRGebDat edRGebDat/button "
         "edRVerein edRVNr btnFalsch edFPassNr edFName edFVorname edFGebDat edFVerein edFVNr btnSpeichern "
         "btnFehlerliste btnEnde",
         "edRPassNr>edRName edRName>edRVorname edRVorname>edRGebDat edRGebDat>edRVerein edRVerein>edRVNr "
         "edRVNr>btnFalsch edFPassNr>edFName edFName>edFVorname edFVorname>edFGebDat edFGebDat>edFVerein "
         "edFVerein>edFVNr edFVNr>btnSpeichern"},
        {"TSpielertest with lblGesperrt", Folders::Both,
         "G QScrollArea GT chkMarkiert btnRichtig edRPassNr edRName edRVorname edRGebDat edRGebDat/button "
         "edRVerein edRVNr btnFalsch edFPassNr edFName edFVorname edFGebDat edFVerein edFVNr btnSpeichern "
         "btnFehlerliste btnEnde",
         "edRPassNr>edRName edRName>edRVorname edRVorname>edRGebDat edRGebDat>edRVerein edRVerein>edRVNr "
         "edRVNr>btnFalsch edFPassNr>edFName edFName>edFVorname edFVorname>edFGebDat edFGebDat>edFVerein "
         "edFVerein>edFVNr edFVNr>btnSpeichern"},
        {"TStartErgTab", Folders::Both,
         "SpTagCombo HzCheck ZusatzCheck ZuschauerCheck SchiriCheck btnSpeichern btnDrucken btnTabelleBerechnen btnAlleTabellenBerechnen btnTabelleAnzeigen "
         "btnRestProgramm btnWertung btnAbzug btnZuschStat btnSRKosten btnMatrix btnEntwick btnSerien "
         "btnBericht btnLigaStat btnVereinStat btnHilfe btnEnde btnDatumSpeichern btnDatumLoeschen "
         "btnZeitSpeichern btnZeitLoeschen btnWaehlen",
         "SpTagCombo>btnSpeichern"},
        {"TEDienst", Folders::Both,
         "Grid btnBeenden btnHilfe btnDruck btnSpeichern btnAuswahl edDatumVon btnKalenderVon edDatumBis "
         "btnKalenderBis cmbVerein HzCheck AusgCheck chkAusgVerl",
         "edDatumVon>btnKalenderVon edDatumBis>btnKalenderBis cmbVerein>Grid"},
        {"TEDienst with AuswahlPanel", Folders::Both,
         "Grid btnBeenden btnHilfe btnDruck btnSpeichern btnAuswahl edDatumVon btnKalenderVon edDatumBis "
         "btnKalenderBis cmbVerein HzCheck AusgCheck chkAusgVerl SaisonCombo Lst1 btnMarkieren btnMarkLoesch "
         "btnSchliessen",
         "edDatumVon>btnKalenderVon edDatumBis>btnKalenderBis cmbVerein>SaisonCombo SaisonCombo>Lst1"},
        {"TEDienst with PnlAnzeige", Folders::Both,
         "Grid btnBeenden btnHilfe btnDruck btnSpeichern btnAuswahl edDatumVon btnKalenderVon edDatumBis "
         "btnKalenderBis cmbVerein HzCheck AusgCheck chkAusgVerl",
         "edDatumVon>btnKalenderVon edDatumBis>btnKalenderBis cmbVerein>Grid"},
        {"TEDienst with lblWert", Folders::Both,
         "Grid btnBeenden btnHilfe btnDruck btnSpeichern btnAuswahl edDatumVon btnKalenderVon edDatumBis "
         "btnKalenderBis cmbVerein HzCheck AusgCheck chkAusgVerl",
         "edDatumVon>btnKalenderVon edDatumBis>btnKalenderBis cmbVerein>Grid"},
        {"TErgTabDruck", Folders::Empty,
         "chkErgTab chkDatumZeit chkHalbzeit chkSpielnummer chkTabPlatz chkTabGUV chkTabDiff FarbCheck "
         "chkAufAb chkGeprueft StaffelCheck_0 BereichCheck_0 btnDruck btnSpeichern btnHilfe btnEnde",
         ""},
        {"TErgTabDruck", Folders::Data,
         "chkErgTab chkNurAktTabelle chkDatumZeit chkHalbzeit chkSpielnummer chkTabPlatz chkTabGUV chkTabDiff "
         "FarbCheck chkAufAb chkGeprueft StaffelCheck_0 BereichCheck_0 btnDruck btnSpeichern btnHilfe btnEnde",
         ""},
        {"TPBStart", Folders::Both,
         "cbSpieltag btnSpTagVor btnLetzterSpTag chkSchluesselZahl GAnzeige cbHeim btnSuchen cbAusw "
         "btnWeiterSuchen btnjahrZurueck btnMonatZurueck btnMonatWeiter btnJahrWeiter btnHeute C "
         "ComboBundesland btnTagDatumLoesch btndatumUebernehmen edZeit btnAnstossSpeichern btnAnstossErgaenzen "
         "btnDown edSchiri LstSchiri btnDruck btnEnde btnSpieltageTauschen btnSpieltagVerschieben "
         "btnSpieleTauschen btnHeimrechtTauschen btnHeimrechtMarkiert btnVerlegung btnNachhol btnTermine "
         "btnAnstossVerein btnNamen btnSpVerein btnSREinsatz btnAnsichtSchiri btnAllesMarkieren "
         "btnMarkierungLoeschen btnDatumLoesch btnZeitLoesch btnSchiriLoesch btnHilfe btnErsterSpTag "
         "btnSpTagZurueck",
         "cbSpieltag>btnSpTagVor cbHeim>btnSuchen cbAusw>btnWeiterSuchen ComboBundesland>stays "
         "edZeit>cbHeim edSchiri>stays"},
        {"TPBStart with pnlAnstoss", Folders::Both,
         "cbSpieltag btnSpTagVor btnLetzterSpTag chkSchluesselZahl GAnzeige cbHeim btnSuchen cbAusw "
         "btnWeiterSuchen btnjahrZurueck btnMonatZurueck btnMonatWeiter btnJahrWeiter btnHeute C "
         "ComboBundesland btnTagDatumLoesch btndatumUebernehmen edZeit btnAnstossSpeichern btnAnstossErgaenzen "
         "cmbAnstoss btnAnstossOK btnAnstossSchliessen btnDown edSchiri LstSchiri btnDruck btnEnde "
         "btnSpieltageTauschen btnSpieltagVerschieben btnSpieleTauschen btnHeimrechtTauschen "
         "btnHeimrechtMarkiert btnVerlegung btnNachhol btnTermine btnAnstossVerein btnNamen btnSpVerein "
         "btnSREinsatz btnAnsichtSchiri btnAllesMarkieren btnMarkierungLoeschen btnDatumLoesch btnZeitLoesch "
         "btnSchiriLoesch btnHilfe btnErsterSpTag btnSpTagZurueck",
         "cbSpieltag>btnSpTagVor cbHeim>btnSuchen cbAusw>btnWeiterSuchen ComboBundesland>stays "
         "edZeit>cbHeim cmbAnstoss>btnAnstossOK edSchiri>stays"},
        {"TPBStart with PnlPlatz", Folders::Both,
         "cbSpieltag btnSpTagVor btnLetzterSpTag chkSchluesselZahl GAnzeige cbHeim btnSuchen cbAusw "
         "btnWeiterSuchen btnjahrZurueck btnMonatZurueck btnMonatWeiter btnJahrWeiter btnHeute C "
         "ComboBundesland btnTagDatumLoesch btndatumUebernehmen edZeit btnAnstossSpeichern btnAnstossErgaenzen "
         "btnDown edSchiri LstSchiri lstPlVerein lstPlPlatz btnPVSpeichern btnPVSchliessen btnDruck btnEnde "
         "btnSpieltageTauschen btnSpieltagVerschieben btnSpieleTauschen btnHeimrechtTauschen "
         "btnHeimrechtMarkiert btnVerlegung btnNachhol btnTermine btnAnstossVerein btnNamen btnSpVerein "
         "btnSREinsatz btnAnsichtSchiri btnAllesMarkieren btnMarkierungLoeschen btnDatumLoesch btnZeitLoesch "
         "btnSchiriLoesch btnHilfe btnErsterSpTag btnSpTagZurueck",
         "cbSpieltag>btnSpTagVor cbHeim>btnSuchen cbAusw>btnWeiterSuchen ComboBundesland>stays "
         "edZeit>cbHeim edSchiri>lstPlVerein"},
        {"TDruck", Folders::Both,
         "cmbStaffelleiter btnStaffelleiter chkSortierung_0 chkDatumZeit_0 chkSchiriPlatz_0 chkSRA "
         "chkSchirinummer AlleTageCheck cmbVon cmbBis chkAusgVerl StrichCheck BStricheCheck chkSchluessel "
         "chkGeprueft chkWotag cmbRandOben chkNeunstellig LstVerein Memo1 btnEndeTextSpeichern "
         "btnTextLoeschen btnSpeichern btnDruck btnHilfe btnEnde btnWaehlen",
         "cmbStaffelleiter>btnStaffelleiter cmbVon>cmbBis cmbBis>cmbRandOben "
         "cmbRandOben>chkNeunstellig"},
        {"TDruck with Panel4", Folders::Both,
         "cmbStaffelleiter btnStaffelleiter chkSortierung_0 chkDatumZeit_0 chkSchiriPlatz_0 chkSRA "
         "chkSchirinummer AlleTageCheck cmbVon cmbBis chkAusgVerl StrichCheck BStricheCheck chkSchluessel "
         "chkGeprueft chkWotag cmbRandOben chkNeunstellig LstVerein Memo1 btnEndeTextSpeichern "
         "btnTextLoeschen btnSpeichern btnDruck btnHilfe btnEnde btnWaehlen",
         "cmbStaffelleiter>btnStaffelleiter cmbVon>cmbBis cmbBis>cmbRandOben "
         "cmbRandOben>chkNeunstellig"},
        {"TTerminStart", Folders::Both,
         "SaisonCombo StaffelCombo VereinCombo edDatumvon edDatumvon/button edDatumBis edDatumBis/button G "
         "btnVerein btnSpieldauer btnDatum btnDruck btnHilfe btnEnde",
         "SaisonCombo>StaffelCombo StaffelCombo>VereinCombo VereinCombo>edDatumvon edDatumvon>edDatumBis "
         "edDatumBis>btnVerein"},
        {"TTerminStart PageControl1 page 0", Folders::Both,
         "cmbSaison edPlDatumVon edPlDatumVon/button edPlDatumBis edPlDatumBis/button G1 btnVerein "
         "btnSpieldauer btnDatum btnDruck btnHilfe btnEnde",
         "cmbSaison>edPlDatumVon edPlDatumVon>edPlDatumBis edPlDatumBis>btnVerein"},
        {"TPBNamen", Folders::Both,
         "Edit1 cmbSpielzeit edStaffelkennung Edit3 cmbAuf cmbAb cmbRelegation cmbRelegationAbstieg "
         "cmbPunktewertung cmbTorWertung cmbStaffelleiter cmbStufe cmbVerband edVerbandNr cmbKreis edKreisNr "
         "cmbAltersklasse chkSenioren chkJunioren chkFrauen cmbVereine Edit2 chkAK btnSpeichern btnDruck "
         "btnSpieltagBezeichnung btnHilfe btnEnde",
         "Edit1>cmbSpielzeit cmbSpielzeit>edStaffelkennung edStaffelkennung>Edit3 Edit3>cmbAuf cmbAuf>cmbAb "
         "cmbAb>cmbRelegation cmbRelegation>cmbRelegationAbstieg cmbRelegationAbstieg>cmbPunktewertung "
         "cmbPunktewertung>cmbTorWertung cmbTorWertung>cmbStaffelleiter cmbStaffelleiter>cmbStufe "
         "cmbStufe>cmbVerband cmbVerband>edVerbandNr edVerbandNr>cmbKreis cmbKreis>edKreisNr "
         "edKreisNr>cmbAltersklasse cmbAltersklasse>cmbVereine cmbVereine>Edit2 Edit2>btnSpeichern"},
        {"TPokal_Ergebnisse", Folders::Both,
         "cbSpieltag btnErsteRunde btnRundeZurueck btnRundeVor btnLetzteRunde chk90Min HzOpt ZuschOpt "
         "chkSRKosten btnHilfe btnEnde btnDruck btnPlanen btnSpielbericht ScrollFreilos",
         "cbSpieltag>btnErsteRunde"},
        {"TPokal_Ergebnisse with Label5", Folders::Both,
         "cbSpieltag btnErsteRunde btnRundeZurueck btnRundeVor btnLetzteRunde chk90Min HzOpt ZuschOpt "
         "chkSRKosten btnHilfe btnEnde btnDruck btnPlanen btnSpielbericht ScrollFreilos",
         "cbSpieltag>btnErsteRunde"},
        {"TPokal_Ergebnisse with PnlDruck", Folders::Both,
         "cbSpieltag btnErsteRunde btnRundeZurueck btnRundeVor btnLetzteRunde chk90Min HzOpt ZuschOpt "
         "chkSRKosten cmbRundeVon cmbRundeBis chkDruckGeprueft btnDrucken btnDruckEnde btnHilfe btnEnde "
         "btnDruck btnPlanen btnSpielbericht ScrollFreilos",
         "cbSpieltag>btnErsteRunde cmbRundeVon>cmbRundeBis cmbRundeBis>stays"},
        {"TPokalBearbStart", Folders::Both,
         "cbSpieltag btnRundeVor btnLetzteRunde GAnzeige cbHeim cbAusw btnSuchen btnJahrZurueck "
         "btnMonatZurueck btnMonatWeiter btnJahrWeiter C ComboBundesland btnTagDatumLoesch edZeit "
         "btnAnstossSpeichern edSchiri LstSchiri btnDruck btnPlanen btnHeimrecht btnAnstoss btnSpielverlegung "
         "btnNachhol btnPlatzAnzeigen btnSchiriAnzeigen btnHilfe btnEnde btnAllesMarkieren "
         "btnMarkierungLoeschen btnDatumLoeschen btnZeitLoeschen btnPlatzLoeschen btnSchiriLoeschen "
         "btnErsteRunde btnRundeZurueck",
         "cbSpieltag>btnRundeVor cbHeim>cbAusw cbAusw>btnSuchen ComboBundesland>stays "
         "edZeit>cbHeim edSchiri>stays"},
        {"TPokalBearbStart with PnlPlatz", Folders::Both,
         "cbSpieltag btnRundeVor btnLetzteRunde GAnzeige cbHeim cbAusw btnSuchen btnJahrZurueck "
         "btnMonatZurueck btnMonatWeiter btnJahrWeiter C ComboBundesland btnTagDatumLoesch edZeit "
         "btnAnstossSpeichern edPlatz btnPlatzVorschlag LstPlatz edSchiri LstSchiri btnDruck btnPlanen "
         "btnHeimrecht btnAnstoss btnSpielverlegung btnNachhol btnPlatzAnzeigen btnSchiriAnzeigen btnHilfe "
         "btnEnde btnAllesMarkieren btnMarkierungLoeschen btnDatumLoeschen btnZeitLoeschen btnPlatzLoeschen "
         "btnSchiriLoeschen btnErsteRunde btnRundeZurueck",
         "cbSpieltag>btnRundeVor cbHeim>cbAusw cbAusw>btnSuchen ComboBundesland>stays "
         "edZeit>cbHeim edPlatz>btnPlatzVorschlag edSchiri>stays"},
        {"TPokalNamen", Folders::Both,
         "Edit1 cmbSpielzeit edStaffelkennung Edit3 cmbStaffelleiter cmbAltersklasse cmbVereine Edit2 lstRunde "
         "edBezeichnung btnSpeichern btnEnde btnHilfe",
         "Edit1>cmbSpielzeit cmbSpielzeit>edStaffelkennung edStaffelkennung>Edit3 Edit3>cmbStaffelleiter "
         "cmbStaffelleiter>cmbAltersklasse cmbAltersklasse>cmbVereine cmbVereine>Edit2 Edit2>Edit3 "
         "edBezeichnung>btnSpeichern"},
        {"TBerichtStart", Folders::Both,
         "cmbSaison lstStaffel btnSpielerListe btnLetzterBericht btnAlleMarkieren btnMarkierungLoeschen "
         "btnMarkierteLoeschen btnRueckennummern LstGesperrteSpieler chkStaffel lstGelbRot btnBeenden "
         "btnSpeichern btnDrucken btnHilfe btnErstes btnZurueck btnWeiter btnLetztes btnSpieleAnzeigen btnHeim "
         "btnAusw btnSchiri btnText btnFairPlay btnSpielerAusStammdaten SpeedButton1 SpeedButton2 btnPassAnf "
         "btnUrteile btnAuswahlListe btnStaffelSchliessen",
         "cmbSaison>btnSpielerListe"},
        {"TBerichtStart with PnlFairPlay", Folders::Both,
         "cmbSaison lstStaffel chkZusch chkNichtAntreten chkAbbruch btnSpielerListe btnLetzterBericht "
         "btnAlleMarkieren btnMarkierungLoeschen btnMarkierteLoeschen btnRueckennummern LstGesperrteSpieler "
         "chkStaffel lstGelbRot btnBeenden btnSpeichern btnDrucken btnHilfe btnErstes btnZurueck btnWeiter "
         "btnLetztes btnSpieleAnzeigen btnHeim btnAusw btnSchiri btnText btnFairPlay btnSpielerAusStammdaten "
         "SpeedButton1 SpeedButton2 btnPassAnf btnUrteile btnAuswahlListe btnStaffelSchliessen",
         "cmbSaison>btnSpielerListe"},
        {"TBerichtStart with PnlSpielplan", Folders::Both,
         "cmbSaison lstStaffel PlanListe btnSpielerListe btnLetzterBericht btnAlleMarkieren "
         "btnMarkierungLoeschen btnMarkierteLoeschen btnRueckennummern LstGesperrteSpieler chkStaffel "
         "lstGelbRot btnBeenden btnSpeichern btnDrucken btnHilfe btnErstes btnZurueck btnWeiter btnLetztes "
         "btnSpieleAnzeigen btnHeim btnAusw btnSchiri btnText btnFairPlay btnSpielerAusStammdaten SpeedButton1 "
         "SpeedButton2 btnPassAnf btnUrteile btnAuswahlListe btnStaffelSchliessen",
         "cmbSaison>btnSpielerListe"},
        {"TBerichtStart with SchiriPanel", Folders::Both,
         "cmbSaison lstStaffel edSchiri btnSpielerListe btnLetzterBericht btnAlleMarkieren "
         "btnMarkierungLoeschen btnMarkierteLoeschen btnRueckennummern LstGesperrteSpieler chkStaffel "
         "lstGelbRot btnBeenden btnSpeichern btnDrucken btnHilfe btnErstes btnZurueck btnWeiter btnLetztes "
         "btnSpieleAnzeigen btnHeim btnAusw btnSchiri btnText btnFairPlay btnSpielerAusStammdaten SpeedButton1 "
         "SpeedButton2 btnPassAnf btnUrteile btnAuswahlListe btnStaffelSchliessen",
         "cmbSaison>edSchiri edSchiri>btnSpielerListe"},
        {"TBerichtStart with PnlText", Folders::Both,
         "cmbSaison lstStaffel Memo1 btnTextSpeichern btnTextLoeschen btnTextSchliessen btnSpielerListe "
         "btnLetzterBericht btnAlleMarkieren btnMarkierungLoeschen btnMarkierteLoeschen btnRueckennummern "
         "LstGesperrteSpieler chkStaffel lstGelbRot btnBeenden btnSpeichern btnDrucken btnHilfe btnErstes "
         "btnZurueck btnWeiter btnLetztes btnSpieleAnzeigen btnHeim btnAusw btnSchiri btnText btnFairPlay "
         "btnSpielerAusStammdaten SpeedButton1 SpeedButton2 btnPassAnf btnUrteile btnAuswahlListe "
         "btnStaffelSchliessen",
         "cmbSaison>Memo1"},
        {"TUrteilStart", Folders::Both,
         "EdUNummer EdUDatum EdUDatum/button chkStaffelPokal_0 cmbSpielzeit cmbStaffel cmbVereine "
         "edPassnummer edSpieler btnSpielerStaffel btnSpielerStamm btnSpielerLoesch edSpielNr edSpieldatum "
         "edSpiel btnSpiel btnAlleSpiele btnSpielLoesch cmbSperreVon cmbSperreVon/button cmbSperreBis "
         "cmbSperreBis/button cmbSperreSpiele KostenEuro edKatalogNummer edKatalogText Memo1 chkErledigt "
         "btnUebersichtRot btnSpeichern btnNeu btnOeffnen btnDrucken btnLoeschen btnOrdnung btnNummerAendern "
         "btnHilfe btnBeenden",
         "EdUNummer>EdUDatum EdUDatum>chkStaffelPokal_0 cmbSpielzeit>cmbStaffel cmbStaffel>cmbVereine "
         "cmbVereine>edPassnummer edPassnummer>edSpieler edSpieler>btnSpielerStaffel edSpielNr>edSpieldatum "
         "edSpieldatum>edSpiel edSpiel>btnSpiel cmbSperreVon>cmbSperreBis cmbSperreBis>cmbSperreSpiele "
         "cmbSperreSpiele>KostenEuro KostenEuro>edKatalogNummer edKatalogNummer>edKatalogText "
         "edKatalogText>Memo1"},
        {"TUrteilStart with PnlRot", Folders::Both,
         "EdUNummer EdUDatum EdUDatum/button chkStaffelPokal_0 cmbSpielzeit cmbStaffel cmbVereine "
         "edPassnummer edSpieler btnSpielerStaffel btnSpielerStamm btnSpielerLoesch edSpielNr edSpieldatum "
         "edSpiel btnSpiel btnAlleSpiele btnSpielLoesch cmbSperreVon cmbSperreVon/button cmbSperreBis "
         "cmbSperreBis/button cmbSperreSpiele KostenEuro edKatalogNummer edKatalogText Memo1 chkErledigt "
         "btnUebersichtRot LstRot btnAnzeigen btnSchliessen btnSpeichern btnNeu btnOeffnen btnDrucken "
         "btnLoeschen btnOrdnung btnNummerAendern btnHilfe btnBeenden",
         "EdUNummer>EdUDatum EdUDatum>chkStaffelPokal_0 cmbSpielzeit>cmbStaffel cmbStaffel>cmbVereine "
         "cmbVereine>edPassnummer edPassnummer>edSpieler edSpieler>btnSpielerStaffel edSpielNr>edSpieldatum "
         "edSpieldatum>edSpiel edSpiel>btnSpiel cmbSperreVon>cmbSperreBis cmbSperreBis>cmbSperreSpiele "
         "cmbSperreSpiele>KostenEuro KostenEuro>edKatalogNummer edKatalogNummer>edKatalogText "
         "edKatalogText>Memo1"},
        {"TfrmSRAuftrag", Folders::Empty,
         "ComboBox2 btnHilfe btnEnde btnAbsender btnEigenerAbsender btnSpielAuswahl edSpNr ComboBox1 "
         "cmbAnrede btnSchiriLoesch edSchiriName edSchiriStrasse edSchiriOrt cmbSpielart edDatum "
         "edDatum/button edZeit edPlatz EdBerichtAn btnEigeneAnschrift btnAnschrift ZusatzCombo "
         "btnZusatzLoeschen chkBestaetigung LstSchiri edSchiri btnSchiriUebernehmen btnDruck btnLeerAuftrag "
         "btnSeriendruck btnRueckseite btnZusatz",
         "ComboBox2>btnHilfe edSpNr>ComboBox1 ComboBox1>cmbAnrede cmbAnrede>stays "
         "edSchiriName>edSchiriStrasse edSchiriStrasse>edSchiriOrt edSchiriOrt>cmbSpielart cmbSpielart>edDatum "
         "edDatum>edZeit edZeit>edPlatz edPlatz>EdBerichtAn EdBerichtAn>btnEigeneAnschrift "
         "ZusatzCombo>btnZusatzLoeschen edSchiri>stays"},
        {"TfrmSRAuftrag", Folders::Data,
         "ComboBox2 btnHilfe btnEnde btnAbsender btnEigenerAbsender btnSpielAuswahl edSpNr ComboBox1 "
         "cmbAnrede btnSchiriLoesch edSchiriName edSchiriStrasse edSchiriOrt cmbSpielart edDatum "
         "edDatum/button edZeit edPlatz EdBerichtAn btnEigeneAnschrift btnAnschrift ZusatzCombo "
         "btnZusatzLoeschen chkBestaetigung LstSchiri edSchiri btnSchiriUebernehmen GPlatz edPlatzSuchen "
         "btnPlatz btnDruck btnLeerAuftrag btnSeriendruck btnRueckseite btnZusatz",
         "ComboBox2>btnHilfe edSpNr>ComboBox1 ComboBox1>cmbAnrede cmbAnrede>stays "
         "edSchiriName>edSchiriStrasse edSchiriStrasse>edSchiriOrt edSchiriOrt>cmbSpielart cmbSpielart>edDatum "
         "edDatum>edZeit edZeit>edPlatz edPlatz>EdBerichtAn EdBerichtAn>btnEigeneAnschrift "
         "ZusatzCombo>btnZusatzLoeschen edSchiri>stays edPlatzSuchen>stays"},
        {"TfrmSRAuftrag with SerienPanel", Folders::Empty,
         "ComboBox2 btnHilfe btnEnde btnAbsender btnEigenerAbsender btnSpielAuswahl edSpNr ComboBox1 "
         "cmbAnrede btnSchiriLoesch edSchiriName edSchiriStrasse edSchiriOrt cmbSpielart edDatum "
         "edDatum/button edZeit edPlatz EdBerichtAn btnEigeneAnschrift btnAnschrift ZusatzCombo "
         "btnZusatzLoeschen chkBestaetigung LstSchiri edSchiri btnSchiriUebernehmen cmbSerieVon cmbSerieBis "
         "btnSDruck btnAbbruch btnDruck btnLeerAuftrag btnSeriendruck btnRueckseite btnZusatz",
         "ComboBox2>btnHilfe edSpNr>ComboBox1 ComboBox1>cmbAnrede cmbAnrede>stays "
         "edSchiriName>edSchiriStrasse edSchiriStrasse>edSchiriOrt edSchiriOrt>cmbSpielart cmbSpielart>edDatum "
         "edDatum>edZeit edZeit>edPlatz edPlatz>EdBerichtAn EdBerichtAn>btnEigeneAnschrift "
         "ZusatzCombo>btnZusatzLoeschen edSchiri>stays cmbSerieVon>cmbSerieBis cmbSerieBis>stays"},
        {"TfrmSRAuftrag with SerienPanel", Folders::Data,
         "ComboBox2 btnHilfe btnEnde btnAbsender btnEigenerAbsender btnSpielAuswahl edSpNr ComboBox1 "
         "cmbAnrede btnSchiriLoesch edSchiriName edSchiriStrasse edSchiriOrt cmbSpielart edDatum "
         "edDatum/button edZeit edPlatz EdBerichtAn btnEigeneAnschrift btnAnschrift ZusatzCombo "
         "btnZusatzLoeschen chkBestaetigung LstSchiri edSchiri btnSchiriUebernehmen GPlatz edPlatzSuchen "
         "btnPlatz cmbSerieVon cmbSerieBis btnSDruck btnAbbruch btnDruck btnLeerAuftrag btnSeriendruck "
         "btnRueckseite btnZusatz",
         "ComboBox2>btnHilfe edSpNr>ComboBox1 ComboBox1>cmbAnrede cmbAnrede>stays "
         "edSchiriName>edSchiriStrasse edSchiriStrasse>edSchiriOrt edSchiriOrt>cmbSpielart cmbSpielart>edDatum "
         "edDatum>edZeit edZeit>edPlatz edPlatz>EdBerichtAn EdBerichtAn>btnEigeneAnschrift "
         "ZusatzCombo>btnZusatzLoeschen edSchiri>stays edPlatzSuchen>stays cmbSerieVon>cmbSerieBis "
         "cmbSerieBis>stays"},
        {"TfrmSRAuftrag with pnlRueck", Folders::Empty,
         "ComboBox2 btnHilfe btnEnde btnAbsender btnEigenerAbsender btnSpielAuswahl edSpNr ComboBox1 "
         "cmbAnrede btnSchiriLoesch edSchiriName edSchiriStrasse edSchiriOrt cmbSpielart edDatum "
         "edDatum/button edZeit edPlatz EdBerichtAn btnEigeneAnschrift btnAnschrift ZusatzCombo "
         "btnZusatzLoeschen chkBestaetigung LstSchiri edSchiri btnSchiriUebernehmen chkAnschriftSchiri_0 "
         "chkSpieldaten_0 btnRueckDruck btnRueckSchliessen btnDruck btnLeerAuftrag btnSeriendruck "
         "btnRueckseite btnZusatz",
         "ComboBox2>btnHilfe edSpNr>ComboBox1 ComboBox1>cmbAnrede cmbAnrede>stays "
         "edSchiriName>edSchiriStrasse edSchiriStrasse>edSchiriOrt edSchiriOrt>cmbSpielart cmbSpielart>edDatum "
         "edDatum>edZeit edZeit>edPlatz edPlatz>EdBerichtAn EdBerichtAn>btnEigeneAnschrift "
         "ZusatzCombo>btnZusatzLoeschen edSchiri>stays"},
        {"TfrmSRAuftrag with pnlRueck", Folders::Data,
         "ComboBox2 btnHilfe btnEnde btnAbsender btnEigenerAbsender btnSpielAuswahl edSpNr ComboBox1 "
         "cmbAnrede btnSchiriLoesch edSchiriName edSchiriStrasse edSchiriOrt cmbSpielart edDatum "
         "edDatum/button edZeit edPlatz EdBerichtAn btnEigeneAnschrift btnAnschrift ZusatzCombo "
         "btnZusatzLoeschen chkBestaetigung LstSchiri edSchiri btnSchiriUebernehmen GPlatz edPlatzSuchen "
         "btnPlatz chkAnschriftSchiri_0 chkSpieldaten_0 btnRueckDruck btnRueckSchliessen btnDruck "
         "btnLeerAuftrag btnSeriendruck btnRueckseite btnZusatz",
         "ComboBox2>btnHilfe edSpNr>ComboBox1 ComboBox1>cmbAnrede cmbAnrede>stays "
         "edSchiriName>edSchiriStrasse edSchiriStrasse>edSchiriOrt edSchiriOrt>cmbSpielart cmbSpielart>edDatum "
         "edDatum>edZeit edZeit>edPlatz edPlatz>EdBerichtAn EdBerichtAn>btnEigeneAnschrift "
         "ZusatzCombo>btnZusatzLoeschen edSchiri>stays edPlatzSuchen>stays"},
        {"TSRAnsetzung", Folders::Empty,
         "cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern btnErsterSpTag "
         "btnSpTagZurueck btnSpTagVor btnLetzterSpTag chkPlanSort_0 G chkWochentag chkAusfall chkVereine "
         "chkStaffeln chkArt chkSenioren chkJunioren chkFrauen edSRSuchen GS btnSchiriUebernehmen "
         "btnAssi1Uebernehmen btnAssi2Uebernehmen btnSchiriLoeschen btnAssi1Loeschen btnAssi2Loeschen cmbTage "
         "btnTageSpeichern chkStaffelTageUeberwachen chkTageUeberwachen btnAnsetzungen btnSchiriInfo btnTermin "
         "btnDruckDatenblatt btnSchulung btnSRSollIst btnHilfe btnBeenden",
         "cmbKreisAuswahl>cmbStufeAuswahl cmbStufeAuswahl>cmbStufeAuswahlBis "
         "cmbStufeAuswahlBis>cmbStaffelStufe cmbStaffelStufe>btnStufeSpeichern edSRSuchen>stays "
         "cmbTage>btnTageSpeichern"},
        {"TSRAnsetzung", Folders::Data,
         "edSRSuchen GS btnSchiriUebernehmen btnAssi1Uebernehmen btnAssi2Uebernehmen btnSchiriLoeschen "
         "btnAssi1Loeschen btnAssi2Loeschen cmbTage btnTageSpeichern chkStaffelTageUeberwachen "
         "chkTageUeberwachen btnAnsetzungen btnSchiriInfo btnTermin btnDruckDatenblatt btnSchulung "
         "btnSRSollIst btnHilfe btnBeenden cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe "
         "btnStufeSpeichern cmbSpielzeit cmbStaffel cmbSpieltag btnErsterSpTag btnSpTagZurueck btnSpTagVor "
         "btnLetzterSpTag chkPlanSort_0 G chkWochentag chkAusfall chkVereine chkStaffeln chkArt chkSenioren "
         "chkJunioren chkFrauen",
         "edSRSuchen>stays cmbTage>btnTageSpeichern cmbKreisAuswahl>cmbStufeAuswahl "
         "cmbStufeAuswahl>cmbStufeAuswahlBis cmbStufeAuswahlBis>cmbStaffelStufe "
         "cmbStaffelStufe>btnStufeSpeichern cmbSpielzeit>cmbStaffel cmbStaffel>cmbSpieltag "
         "cmbSpieltag>btnErsterSpTag"},
        {"TSRAnsetzung with lblInfo", Folders::Empty,
         "cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern btnErsterSpTag "
         "btnSpTagZurueck btnSpTagVor btnLetzterSpTag chkPlanSort_0 G chkWochentag chkAusfall chkVereine "
         "chkStaffeln chkArt chkSenioren chkJunioren chkFrauen edSRSuchen GS btnSchiriUebernehmen "
         "btnAssi1Uebernehmen btnAssi2Uebernehmen btnSchiriLoeschen btnAssi1Loeschen btnAssi2Loeschen cmbTage "
         "btnTageSpeichern chkStaffelTageUeberwachen chkTageUeberwachen btnAnsetzungen btnSchiriInfo btnTermin "
         "btnDruckDatenblatt btnSchulung btnSRSollIst btnHilfe btnBeenden",
         "cmbKreisAuswahl>cmbStufeAuswahl cmbStufeAuswahl>cmbStufeAuswahlBis "
         "cmbStufeAuswahlBis>cmbStaffelStufe cmbStaffelStufe>btnStufeSpeichern edSRSuchen>stays "
         "cmbTage>btnTageSpeichern"},
        {"TSRAnsetzung with lblInfo", Folders::Data,
         "edSRSuchen GS btnSchiriUebernehmen btnAssi1Uebernehmen btnAssi2Uebernehmen btnSchiriLoeschen "
         "btnAssi1Loeschen btnAssi2Loeschen cmbTage btnTageSpeichern chkStaffelTageUeberwachen "
         "chkTageUeberwachen btnAnsetzungen btnSchiriInfo btnTermin btnDruckDatenblatt btnSchulung "
         "btnSRSollIst btnHilfe btnBeenden cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe "
         "btnStufeSpeichern cmbSpielzeit cmbStaffel cmbSpieltag btnErsterSpTag btnSpTagZurueck btnSpTagVor "
         "btnLetzterSpTag chkPlanSort_0 G chkWochentag chkAusfall chkVereine chkStaffeln chkArt chkSenioren "
         "chkJunioren chkFrauen",
         "edSRSuchen>stays cmbTage>btnTageSpeichern cmbKreisAuswahl>cmbStufeAuswahl "
         "cmbStufeAuswahl>cmbStufeAuswahlBis cmbStufeAuswahlBis>cmbStaffelStufe "
         "cmbStaffelStufe>btnStufeSpeichern cmbSpielzeit>cmbStaffel cmbStaffel>cmbSpieltag "
         "cmbSpieltag>btnErsterSpTag"},
        {"TSRAnsetzung with pnlSchiriInfo", Folders::Empty,
         "cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern btnErsterSpTag "
         "btnSpTagZurueck btnSpTagVor btnLetzterSpTag chkPlanSort_0 G chkWochentag chkAusfall chkVereine "
         "chkStaffeln chkArt chkSenioren chkJunioren chkFrauen edSRSuchen GS btnSchiriUebernehmen "
         "btnAssi1Uebernehmen btnAssi2Uebernehmen btnSchiriLoeschen btnAssi1Loeschen btnAssi2Loeschen cmbTage "
         "btnTageSpeichern chkStaffelTageUeberwachen chkTageUeberwachen cmbSchiriEinsatz chkEinsatzSort_1 "
         "btnEinsatzSchliessen GI btnAnsetzungen btnSchiriInfo btnTermin btnDruckDatenblatt btnSchulung "
         "btnSRSollIst btnHilfe btnBeenden",
         "cmbKreisAuswahl>cmbStufeAuswahl cmbStufeAuswahl>cmbStufeAuswahlBis "
         "cmbStufeAuswahlBis>cmbStaffelStufe cmbStaffelStufe>btnStufeSpeichern edSRSuchen>stays "
         "cmbTage>btnTageSpeichern cmbSchiriEinsatz>chkEinsatzSort_1"},
        {"TSRAnsetzung with pnlSchiriInfo", Folders::Data,
         "edSRSuchen GS btnSchiriUebernehmen btnAssi1Uebernehmen btnAssi2Uebernehmen btnSchiriLoeschen "
         "btnAssi1Loeschen btnAssi2Loeschen cmbTage btnTageSpeichern chkStaffelTageUeberwachen "
         "chkTageUeberwachen cmbSchiriEinsatz chkEinsatzSort_1 btnEinsatzSchliessen GI btnAnsetzungen "
         "btnSchiriInfo btnTermin btnDruckDatenblatt btnSchulung btnSRSollIst btnHilfe btnBeenden "
         "cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern cmbSpielzeit "
         "cmbStaffel cmbSpieltag btnErsterSpTag btnSpTagZurueck btnSpTagVor btnLetzterSpTag chkPlanSort_0 G "
         "chkWochentag chkAusfall chkVereine chkStaffeln chkArt chkSenioren chkJunioren chkFrauen",
         "edSRSuchen>stays cmbTage>btnTageSpeichern cmbSchiriEinsatz>chkEinsatzSort_1 "
         "cmbKreisAuswahl>cmbStufeAuswahl cmbStufeAuswahl>cmbStufeAuswahlBis "
         "cmbStufeAuswahlBis>cmbStaffelStufe cmbStaffelStufe>btnStufeSpeichern cmbSpielzeit>cmbStaffel "
         "cmbStaffel>cmbSpieltag cmbSpieltag>btnErsterSpTag"},
        {"TSRAnsetzung PageControl1 page 1", Folders::Empty,
         "cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern btnAusfallNeu "
         "btnAusfallSpeichern btnAusfallLoesch btnAusfallAlleLoeschen chkAusfallSort_1 GA edDatumVon "
         "edDatumVon/button edDatumBis edDatumBis/button edGrund cmbMonat cmbJahr btnAusfallUebDrucken "
         "chkListeAktuell btnAusfallListeDrucken btnAnsetzungen btnSchiriInfo btnTermin btnDruckDatenblatt "
         "btnSchulung btnSRSollIst btnHilfe btnBeenden",
         "cmbKreisAuswahl>cmbStufeAuswahl cmbStufeAuswahl>cmbStufeAuswahlBis "
         "cmbStufeAuswahlBis>cmbStaffelStufe cmbStaffelStufe>btnStufeSpeichern edDatumVon>edDatumBis "
         "edDatumBis>edGrund edGrund>cmbMonat cmbMonat>cmbJahr cmbJahr>stays"},
        {"TSRAnsetzung PageControl1 page 1", Folders::Data,
         "GA edDatumVon edDatumVon/button edDatumBis edDatumBis/button edGrund cmbMonat cmbJahr "
         "btnAusfallUebDrucken chkListeAktuell btnAusfallListeDrucken btnAnsetzungen btnSchiriInfo btnTermin "
         "btnDruckDatenblatt btnSchulung btnSRSollIst btnHilfe btnBeenden cmbKreisAuswahl cmbStufeAuswahl "
         "cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern btnAusfallNeu btnAusfallSpeichern "
         "btnAusfallLoesch btnAusfallAlleLoeschen chkAusfallSort_1",
         "edDatumVon>edDatumBis edDatumBis>edGrund edGrund>cmbMonat cmbMonat>cmbJahr "
         "cmbJahr>stays cmbKreisAuswahl>cmbStufeAuswahl cmbStufeAuswahl>cmbStufeAuswahlBis "
         "cmbStufeAuswahlBis>cmbStaffelStufe cmbStaffelStufe>btnStufeSpeichern"},
        {"TSRAnsetzung PageControl1 page 1 with PnlSchiri", Folders::Empty,
         "cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern btnAusfallNeu "
         "btnAusfallSpeichern btnAusfallLoesch btnAusfallAlleLoeschen chkAusfallSort_1 GA edDatumVon "
         "edDatumVon/button edDatumBis edDatumBis/button edGrund cmbMonat cmbJahr btnAusfallUebDrucken "
         "chkListeAktuell btnAusfallListeDrucken GSR edSuchenName edSuchenNummer btnSRUebernehmen "
         "btnSRSchliessen btnAnsetzungen btnSchiriInfo btnTermin btnDruckDatenblatt btnSchulung btnSRSollIst "
         "btnHilfe btnBeenden",
         "cmbKreisAuswahl>cmbStufeAuswahl cmbStufeAuswahl>cmbStufeAuswahlBis "
         "cmbStufeAuswahlBis>cmbStaffelStufe cmbStaffelStufe>btnStufeSpeichern edDatumVon>edDatumBis "
         "edDatumBis>edGrund edGrund>cmbMonat cmbMonat>cmbJahr cmbJahr>stays edSuchenName>stays "
         "edSuchenNummer>stays"},
        {"TSRAnsetzung PageControl1 page 1 with PnlSchiri", Folders::Data,
         "GA edDatumVon edDatumVon/button edDatumBis edDatumBis/button edGrund cmbMonat cmbJahr "
         "btnAusfallUebDrucken chkListeAktuell btnAusfallListeDrucken GSR edSuchenName edSuchenNummer "
         "btnSRUebernehmen btnSRSchliessen btnAnsetzungen btnSchiriInfo btnTermin btnDruckDatenblatt "
         "btnSchulung btnSRSollIst btnHilfe btnBeenden cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis "
         "cmbStaffelStufe btnStufeSpeichern btnAusfallNeu btnAusfallSpeichern btnAusfallLoesch "
         "btnAusfallAlleLoeschen chkAusfallSort_1",
         "edDatumVon>edDatumBis edDatumBis>edGrund edGrund>cmbMonat cmbMonat>cmbJahr "
         "cmbJahr>stays edSuchenName>stays edSuchenNummer>stays cmbKreisAuswahl>cmbStufeAuswahl "
         "cmbStufeAuswahl>cmbStufeAuswahlBis cmbStufeAuswahlBis>cmbStaffelStufe "
         "cmbStaffelStufe>btnStufeSpeichern"},
        {"TSRAnsetzung PageControl1 page 1 with pnlSchiriInfo", Folders::Empty,
         "cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern btnAusfallNeu "
         "btnAusfallSpeichern btnAusfallLoesch btnAusfallAlleLoeschen chkAusfallSort_1 GA edDatumVon "
         "edDatumVon/button edDatumBis edDatumBis/button edGrund cmbMonat cmbJahr btnAusfallUebDrucken "
         "chkListeAktuell btnAusfallListeDrucken cmbSchiriEinsatz chkEinsatzSort_1 btnEinsatzSchliessen GI "
         "btnAnsetzungen btnSchiriInfo btnTermin btnDruckDatenblatt btnSchulung btnSRSollIst btnHilfe "
         "btnBeenden",
         "cmbKreisAuswahl>cmbStufeAuswahl cmbStufeAuswahl>cmbStufeAuswahlBis "
         "cmbStufeAuswahlBis>cmbStaffelStufe cmbStaffelStufe>btnStufeSpeichern edDatumVon>edDatumBis "
         "edDatumBis>edGrund edGrund>cmbMonat cmbMonat>cmbJahr cmbJahr>stays "
         "cmbSchiriEinsatz>chkEinsatzSort_1"},
        {"TSRAnsetzung PageControl1 page 1 with pnlSchiriInfo", Folders::Data,
         "GA edDatumVon edDatumVon/button edDatumBis edDatumBis/button edGrund cmbMonat cmbJahr "
         "btnAusfallUebDrucken chkListeAktuell btnAusfallListeDrucken cmbSchiriEinsatz chkEinsatzSort_1 "
         "btnEinsatzSchliessen GI btnAnsetzungen btnSchiriInfo btnTermin btnDruckDatenblatt btnSchulung "
         "btnSRSollIst btnHilfe btnBeenden cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe "
         "btnStufeSpeichern btnAusfallNeu btnAusfallSpeichern btnAusfallLoesch btnAusfallAlleLoeschen "
         "chkAusfallSort_1",
         "edDatumVon>edDatumBis edDatumBis>edGrund edGrund>cmbMonat cmbMonat>cmbJahr "
         "cmbJahr>stays cmbSchiriEinsatz>chkEinsatzSort_1 cmbKreisAuswahl>cmbStufeAuswahl "
         "cmbStufeAuswahl>cmbStufeAuswahlBis cmbStufeAuswahlBis>cmbStaffelStufe "
         "cmbStaffelStufe>btnStufeSpeichern"},
        {"TSRAnsetzung PageControl1 page 2", Folders::Empty,
         "cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern edSRName "
         "edSRVorname edSRStrasse edSRPLZ edSROrt cmbStufe cmbSchiriVerein chkSamstag chkSonntag chkMontag "
         "chkDienstag chkMittwoch chkDonnerstag chkFreitag chkSRSenioren chkSRJunioren chkSRFrauen "
         "btnA1Loeschen btnA2Loeschen cmbSchiri btnA1Uebernehmen btnA2Uebernehmen cmbEinsatzVerein "
         "btnEinsatzUebernehmen btnEinsatzLoesch lstEinsatzVerein cmbEinsatzSpielzeit cmbEinsatzStaffel "
         "btnStaffelUebernehmen btnStaffelLoeschen lstEinsatzStaffel btnSchiriSpeichern btnSRBeenden "
         "btnAnsetzungen btnSchiriInfo btnTermin btnDruckDatenblatt btnSchulung btnSRSollIst btnHilfe "
         "btnBeenden",
         "cmbKreisAuswahl>cmbStufeAuswahl cmbStufeAuswahl>cmbStufeAuswahlBis "
         "cmbStufeAuswahlBis>cmbStaffelStufe cmbStaffelStufe>btnStufeSpeichern edSRName>edSRVorname "
         "edSRVorname>edSRStrasse edSRStrasse>edSRPLZ edSRPLZ>edSROrt edSROrt>cmbStufe "
         "cmbStufe>cmbSchiriVerein cmbSchiriVerein>stays cmbSchiri>btnA1Uebernehmen "
         "cmbEinsatzVerein>btnEinsatzUebernehmen cmbEinsatzSpielzeit>cmbEinsatzStaffel "
         "cmbEinsatzStaffel>btnStaffelUebernehmen"},
        {"TSRAnsetzung PageControl1 page 2", Folders::Data,
         "edSRName edSRVorname edSRStrasse edSRPLZ edSROrt cmbStufe cmbSchiriVerein chkSamstag chkSonntag "
         "chkMontag chkDienstag chkMittwoch chkDonnerstag chkFreitag chkSRSenioren chkSRJunioren chkSRFrauen "
         "btnA1Loeschen btnA2Loeschen cmbSchiri btnA1Uebernehmen btnA2Uebernehmen cmbEinsatzVerein "
         "btnEinsatzUebernehmen btnEinsatzLoesch lstEinsatzVerein cmbEinsatzSpielzeit cmbEinsatzStaffel "
         "btnStaffelUebernehmen btnStaffelLoeschen lstEinsatzStaffel btnSchiriSpeichern btnSRBeenden "
         "btnAnsetzungen btnSchiriInfo btnTermin btnDruckDatenblatt btnSchulung btnSRSollIst btnHilfe "
         "btnBeenden cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern",
         "edSRName>edSRVorname edSRVorname>edSRStrasse edSRStrasse>edSRPLZ edSRPLZ>edSROrt edSROrt>cmbStufe "
         "cmbStufe>cmbSchiriVerein cmbSchiriVerein>stays cmbSchiri>btnA1Uebernehmen "
         "cmbEinsatzVerein>btnEinsatzUebernehmen cmbEinsatzSpielzeit>cmbEinsatzStaffel "
         "cmbEinsatzStaffel>btnStaffelUebernehmen cmbKreisAuswahl>cmbStufeAuswahl "
         "cmbStufeAuswahl>cmbStufeAuswahlBis cmbStufeAuswahlBis>cmbStaffelStufe "
         "cmbStaffelStufe>btnStufeSpeichern"},
        {"TSRAnsetzung PageControl1 page 2 with pnlSchiriInfo", Folders::Empty,
         "cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern edSRName "
         "edSRVorname edSRStrasse edSRPLZ edSROrt cmbStufe cmbSchiriVerein chkSamstag chkSonntag chkMontag "
         "chkDienstag chkMittwoch chkDonnerstag chkFreitag chkSRSenioren chkSRJunioren chkSRFrauen "
         "btnA1Loeschen btnA2Loeschen cmbSchiri btnA1Uebernehmen btnA2Uebernehmen cmbEinsatzVerein "
         "btnEinsatzUebernehmen btnEinsatzLoesch lstEinsatzVerein cmbEinsatzSpielzeit cmbEinsatzStaffel "
         "btnStaffelUebernehmen btnStaffelLoeschen lstEinsatzStaffel btnSchiriSpeichern btnSRBeenden "
         "cmbSchiriEinsatz chkEinsatzSort_1 btnEinsatzSchliessen GI btnAnsetzungen btnSchiriInfo btnTermin "
         "btnDruckDatenblatt btnSchulung btnSRSollIst btnHilfe btnBeenden",
         "cmbKreisAuswahl>cmbStufeAuswahl cmbStufeAuswahl>cmbStufeAuswahlBis "
         "cmbStufeAuswahlBis>cmbStaffelStufe cmbStaffelStufe>btnStufeSpeichern edSRName>edSRVorname "
         "edSRVorname>edSRStrasse edSRStrasse>edSRPLZ edSRPLZ>edSROrt edSROrt>cmbStufe "
         "cmbStufe>cmbSchiriVerein cmbSchiriVerein>stays cmbSchiri>btnA1Uebernehmen "
         "cmbEinsatzVerein>btnEinsatzUebernehmen cmbEinsatzSpielzeit>cmbEinsatzStaffel "
         "cmbEinsatzStaffel>btnStaffelUebernehmen cmbSchiriEinsatz>chkEinsatzSort_1"},
        {"TSRAnsetzung PageControl1 page 2 with pnlSchiriInfo", Folders::Data,
         "edSRName edSRVorname edSRStrasse edSRPLZ edSROrt cmbStufe cmbSchiriVerein chkSamstag chkSonntag "
         "chkMontag chkDienstag chkMittwoch chkDonnerstag chkFreitag chkSRSenioren chkSRJunioren chkSRFrauen "
         "btnA1Loeschen btnA2Loeschen cmbSchiri btnA1Uebernehmen btnA2Uebernehmen cmbEinsatzVerein "
         "btnEinsatzUebernehmen btnEinsatzLoesch lstEinsatzVerein cmbEinsatzSpielzeit cmbEinsatzStaffel "
         "btnStaffelUebernehmen btnStaffelLoeschen lstEinsatzStaffel btnSchiriSpeichern btnSRBeenden "
         "cmbSchiriEinsatz chkEinsatzSort_1 btnEinsatzSchliessen GI btnAnsetzungen btnSchiriInfo btnTermin "
         "btnDruckDatenblatt btnSchulung btnSRSollIst btnHilfe btnBeenden cmbKreisAuswahl cmbStufeAuswahl "
         "cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern",
         "edSRName>edSRVorname edSRVorname>edSRStrasse edSRStrasse>edSRPLZ edSRPLZ>edSROrt edSROrt>cmbStufe "
         "cmbStufe>cmbSchiriVerein cmbSchiriVerein>stays cmbSchiri>btnA1Uebernehmen "
         "cmbEinsatzVerein>btnEinsatzUebernehmen cmbEinsatzSpielzeit>cmbEinsatzStaffel "
         "cmbEinsatzStaffel>btnStaffelUebernehmen cmbSchiriEinsatz>chkEinsatzSort_1 "
         "cmbKreisAuswahl>cmbStufeAuswahl cmbStufeAuswahl>cmbStufeAuswahlBis "
         "cmbStufeAuswahlBis>cmbStaffelStufe cmbStaffelStufe>btnStufeSpeichern"},
        {"TSRAnsetzung PageControl1 page 3", Folders::Empty,
         "cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern "
         "chkDruckAlleSchiri cmbDruckKreis cmbDruckVerein cmbAuswahlKreis cmbDruckSchiri chkNeueSeite "
         "btnEinsatzDrucken btnDruckEinsatzStaffel chkSREinsatzHeimAusw_0 btnDruckEinsatzVerein "
         "chkEinsatzStaffelZeit_0 cmbSpielzeit1 cmbJahr1 cmbMonat1 edDruckDatVon edDruckDatVon/button "
         "edDruckDatBis edDruckDatBis/button chkEinsatzAls_0 Memo1 btnAnsetzungen btnSchiriInfo btnTermin "
         "btnDruckDatenblatt btnSchulung btnSRSollIst btnHilfe btnBeenden",
         "cmbKreisAuswahl>cmbStufeAuswahl cmbStufeAuswahl>cmbStufeAuswahlBis "
         "cmbStufeAuswahlBis>cmbStaffelStufe cmbStaffelStufe>btnStufeSpeichern cmbDruckKreis>cmbDruckVerein "
         "cmbDruckVerein>cmbAuswahlKreis cmbAuswahlKreis>cmbDruckSchiri cmbDruckSchiri>stays "
         "cmbSpielzeit1>cmbJahr1 cmbJahr1>cmbMonat1 cmbMonat1>edDruckDatVon edDruckDatVon>edDruckDatBis "
         "edDruckDatBis>chkEinsatzAls_0"},
        {"TSRAnsetzung PageControl1 page 3", Folders::Data,
         "cmbDruckKreis cmbDruckVerein cmbAuswahlKreis cmbDruckSchiri chkNeueSeite btnEinsatzDrucken "
         "btnDruckEinsatzStaffel chkSREinsatzHeimAusw_0 btnDruckEinsatzVerein chkEinsatzStaffelZeit_0 "
         "cmbSpielzeit1 cmbJahr1 cmbMonat1 edDruckDatVon edDruckDatVon/button edDruckDatBis "
         "edDruckDatBis/button chkEinsatzAls_0 Memo1 btnAnsetzungen btnSchiriInfo btnTermin btnDruckDatenblatt "
         "btnSchulung btnSRSollIst btnHilfe btnBeenden cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis "
         "cmbStaffelStufe btnStufeSpeichern chkDruckAlleSchiri",
         "cmbDruckKreis>cmbDruckVerein cmbDruckVerein>cmbAuswahlKreis cmbAuswahlKreis>cmbDruckSchiri "
         "cmbDruckSchiri>stays cmbSpielzeit1>cmbJahr1 cmbJahr1>cmbMonat1 cmbMonat1>edDruckDatVon "
         "edDruckDatVon>edDruckDatBis edDruckDatBis>chkEinsatzAls_0 cmbKreisAuswahl>cmbStufeAuswahl "
         "cmbStufeAuswahl>cmbStufeAuswahlBis cmbStufeAuswahlBis>cmbStaffelStufe "
         "cmbStaffelStufe>btnStufeSpeichern"},
        {"TSRAnsetzung PageControl1 page 3 with pnlVereinauswahl", Folders::Empty,
         "cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern "
         "chkDruckAlleSchiri cmbDruckKreis cmbDruckVerein cmbAuswahlKreis cmbDruckSchiri chkNeueSeite "
         "btnEinsatzDrucken GV btnVereineSchliessen btnDruckEinsatzStaffel chkSREinsatzHeimAusw_0 "
         "btnDruckEinsatzVerein chkEinsatzStaffelZeit_0 cmbSpielzeit1 cmbJahr1 cmbMonat1 edDruckDatVon "
         "edDruckDatVon/button edDruckDatBis edDruckDatBis/button chkEinsatzAls_0 Memo1 btnAnsetzungen "
         "btnSchiriInfo btnTermin btnDruckDatenblatt btnSchulung btnSRSollIst btnHilfe btnBeenden",
         "cmbKreisAuswahl>cmbStufeAuswahl cmbStufeAuswahl>cmbStufeAuswahlBis "
         "cmbStufeAuswahlBis>cmbStaffelStufe cmbStaffelStufe>btnStufeSpeichern cmbDruckKreis>cmbDruckVerein "
         "cmbDruckVerein>cmbAuswahlKreis cmbAuswahlKreis>cmbDruckSchiri cmbDruckSchiri>stays "
         "cmbSpielzeit1>cmbJahr1 cmbJahr1>cmbMonat1 cmbMonat1>edDruckDatVon edDruckDatVon>edDruckDatBis "
         "edDruckDatBis>chkEinsatzAls_0"},
        {"TSRAnsetzung PageControl1 page 3 with pnlVereinauswahl", Folders::Data,
         "cmbDruckKreis cmbDruckVerein cmbAuswahlKreis cmbDruckSchiri chkNeueSeite btnEinsatzDrucken GV "
         "btnVereineSchliessen btnDruckEinsatzStaffel chkSREinsatzHeimAusw_0 btnDruckEinsatzVerein "
         "chkEinsatzStaffelZeit_0 cmbSpielzeit1 cmbJahr1 cmbMonat1 edDruckDatVon edDruckDatVon/button "
         "edDruckDatBis edDruckDatBis/button chkEinsatzAls_0 Memo1 btnAnsetzungen btnSchiriInfo btnTermin "
         "btnDruckDatenblatt btnSchulung btnSRSollIst btnHilfe btnBeenden cmbKreisAuswahl cmbStufeAuswahl "
         "cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern chkDruckAlleSchiri",
         "cmbDruckKreis>cmbDruckVerein cmbDruckVerein>cmbAuswahlKreis cmbAuswahlKreis>cmbDruckSchiri "
         "cmbDruckSchiri>stays cmbSpielzeit1>cmbJahr1 cmbJahr1>cmbMonat1 cmbMonat1>edDruckDatVon "
         "edDruckDatVon>edDruckDatBis edDruckDatBis>chkEinsatzAls_0 cmbKreisAuswahl>cmbStufeAuswahl "
         "cmbStufeAuswahl>cmbStufeAuswahlBis cmbStufeAuswahlBis>cmbStaffelStufe "
         "cmbStaffelStufe>btnStufeSpeichern"},
        {"TSRAnsetzung PageControl1 page 3 with pnlSchiriInfo", Folders::Empty,
         "cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern "
         "chkDruckAlleSchiri cmbDruckKreis cmbDruckVerein cmbAuswahlKreis cmbDruckSchiri chkNeueSeite "
         "btnEinsatzDrucken btnDruckEinsatzStaffel chkSREinsatzHeimAusw_0 btnDruckEinsatzVerein "
         "chkEinsatzStaffelZeit_0 cmbSpielzeit1 cmbJahr1 cmbMonat1 edDruckDatVon edDruckDatVon/button "
         "edDruckDatBis edDruckDatBis/button chkEinsatzAls_0 Memo1 cmbSchiriEinsatz chkEinsatzSort_1 "
         "btnEinsatzSchliessen GI btnAnsetzungen btnSchiriInfo btnTermin btnDruckDatenblatt btnSchulung "
         "btnSRSollIst btnHilfe btnBeenden",
         "cmbKreisAuswahl>cmbStufeAuswahl cmbStufeAuswahl>cmbStufeAuswahlBis "
         "cmbStufeAuswahlBis>cmbStaffelStufe cmbStaffelStufe>btnStufeSpeichern cmbDruckKreis>cmbDruckVerein "
         "cmbDruckVerein>cmbAuswahlKreis cmbAuswahlKreis>cmbDruckSchiri cmbDruckSchiri>stays "
         "cmbSpielzeit1>cmbJahr1 cmbJahr1>cmbMonat1 cmbMonat1>edDruckDatVon edDruckDatVon>edDruckDatBis "
         "edDruckDatBis>chkEinsatzAls_0 cmbSchiriEinsatz>chkEinsatzSort_1"},
        {"TSRAnsetzung PageControl1 page 3 with pnlSchiriInfo", Folders::Data,
         "cmbDruckKreis cmbDruckVerein cmbAuswahlKreis cmbDruckSchiri chkNeueSeite btnEinsatzDrucken "
         "btnDruckEinsatzStaffel chkSREinsatzHeimAusw_0 btnDruckEinsatzVerein chkEinsatzStaffelZeit_0 "
         "cmbSpielzeit1 cmbJahr1 cmbMonat1 edDruckDatVon edDruckDatVon/button edDruckDatBis "
         "edDruckDatBis/button chkEinsatzAls_0 Memo1 cmbSchiriEinsatz chkEinsatzSort_1 btnEinsatzSchliessen GI "
         "btnAnsetzungen btnSchiriInfo btnTermin btnDruckDatenblatt btnSchulung btnSRSollIst btnHilfe "
         "btnBeenden cmbKreisAuswahl cmbStufeAuswahl cmbStufeAuswahlBis cmbStaffelStufe btnStufeSpeichern "
         "chkDruckAlleSchiri",
         "cmbDruckKreis>cmbDruckVerein cmbDruckVerein>cmbAuswahlKreis cmbAuswahlKreis>cmbDruckSchiri "
         "cmbDruckSchiri>stays cmbSpielzeit1>cmbJahr1 cmbJahr1>cmbMonat1 cmbMonat1>edDruckDatVon "
         "edDruckDatVon>edDruckDatBis edDruckDatBis>chkEinsatzAls_0 cmbSchiriEinsatz>chkEinsatzSort_1 "
         "cmbKreisAuswahl>cmbStufeAuswahl cmbStufeAuswahl>cmbStufeAuswahlBis "
         "cmbStufeAuswahlBis>cmbStaffelStufe cmbStaffelStufe>btnStufeSpeichern"},
        {"TSRSchulung", Folders::Empty,
         "cmbKreise cmbVereine chkAktiv btnAnzeige edSRSuchen edTxt btnText btnTxtLoesch btnDruck "
         "btnSchiriBereinigen btnHilfe btnEnde",
         "cmbKreise>cmbVereine cmbVereine>btnAnzeige edSRSuchen>edTxt edTxt>btnText"},
        {"TSRSchulung", Folders::Data,
         "cmbSpielzeit cmbKreise cmbVereine chkAktiv btnAnzeige edSRSuchen edTxt btnText btnTxtLoesch btnDruck "
         "btnSchiriBereinigen btnHilfe btnEnde",
         "cmbSpielzeit>cmbKreise cmbKreise>cmbVereine cmbVereine>btnAnzeige edSRSuchen>edTxt edTxt>btnText"},
        {"TSRSchulung with PnlBereinigen", Folders::Empty,
         "cmbKreise cmbVereine chkAktiv btnAnzeige edSRSuchen edTxt btnText btnTxtLoesch cmbSpielzeitLoesch GS "
         "btnAlleMarkieren btnMarkLoesch btnBereinigen btnSchliessen btnDruck btnSchiriBereinigen btnHilfe "
         "btnEnde",
         "cmbKreise>cmbVereine cmbVereine>btnAnzeige edSRSuchen>edTxt edTxt>btnText cmbSpielzeitLoesch>GS"},
        {"TSRSchulung with PnlBereinigen", Folders::Data,
         "cmbSpielzeit cmbKreise cmbVereine chkAktiv btnAnzeige edSRSuchen edTxt btnText btnTxtLoesch "
         "cmbSpielzeitLoesch GS btnAlleMarkieren btnMarkLoesch btnBereinigen btnSchliessen btnDruck "
         "btnSchiriBereinigen btnHilfe btnEnde",
         "cmbSpielzeit>cmbKreise cmbKreise>cmbVereine cmbVereine>btnAnzeige edSRSuchen>edTxt edTxt>btnText "
         "cmbSpielzeitLoesch>GS"},
        {"TSRSchulung with PnlDruck", Folders::Empty,
         "cmbKreise cmbVereine chkAktiv btnAnzeige edSRSuchen edTxt btnText btnTxtLoesch cmbSpielzeitDruck "
         "chkKomplett cmbDruckKreise chkSRAlle btnSchiriDrucken btnDruckSchliessen btnDruck "
         "btnSchiriBereinigen btnHilfe btnEnde",
         "cmbKreise>cmbVereine cmbVereine>btnAnzeige edSRSuchen>edTxt edTxt>btnText "
         "cmbSpielzeitDruck>chkKomplett cmbDruckKreise>chkSRAlle"},
        {"TSRSchulung with PnlDruck", Folders::Data,
         "cmbSpielzeit cmbKreise cmbVereine chkAktiv btnAnzeige edSRSuchen edTxt btnText btnTxtLoesch "
         "cmbSpielzeitDruck chkKomplett cmbDruckKreise chkSRAlle btnSchiriDrucken btnDruckSchliessen btnDruck "
         "btnSchiriBereinigen btnHilfe btnEnde",
         "cmbSpielzeit>cmbKreise cmbKreise>cmbVereine cmbVereine>btnAnzeige edSRSuchen>edTxt edTxt>btnText "
         "cmbSpielzeitDruck>chkKomplett cmbDruckKreise>chkSRAlle"},
        {"TSchiriSollIst", Folders::Both,
         "cmbJahr cmbKreis cmbVerein edBetrag edSoll edBetragQ1 edSollQ1 edIstQ1 btnQ1 edBetragQ2 edSollQ2 edIstQ2 "
         "btnQ2 edBetragQ3 edSollQ3 edIstQ3 btnQ3 edBetragQ4 edSollQ4 edIstQ4 btnQ4 G chkAktiv btnDruck "
         "btnHilfe btnBeenden",
         "cmbJahr>cmbKreis cmbVerein>edBetrag edBetrag>edSoll edSoll>edBetragQ1 edBetragQ1>edSollQ1 "
         "edSollQ1>edIstQ1 edIstQ1>btnQ1 edBetragQ2>edSollQ2 edSollQ2>edIstQ2 edIstQ2>btnQ2 "
         "edBetragQ3>edSollQ3 edSollQ3>edIstQ3 edIstQ3>btnQ3 edBetragQ4>edSollQ4 edSollQ4>edIstQ4 "
         "edIstQ4>btnQ4"},
        {"TSchiriSollIst PageControl1 page 1", Folders::Both,
         "GV chkSRListe chkNeueSeite chkNurAktive btnAllesMarkieren btnMarkLoesch btnDrucken btnSchliessen "
         "btnDruck btnHilfe btnBeenden",
         ""},
        {"TFairplayStart", Folders::Both,
         "G btnDrucken btnHilfe btnEnde btnVerein btnPunkte btnAb",
         ""},
        {"TMeldeStart", Folders::Empty,
         "cmbSpielzeit cmbStaffel cmbVereine G EdGebDat EdGebDat/button EdSpBer EdSpBer/button CheckBox1 "
         "edDatKontrolle edDatKontrolle/button btnDatKontrolle btnDruck btnLeerDrucken btnLoesch btnSpEinsatz "
         "btnEinsatz btnSpielerSuchen btnHilfe btnEnde",
         "cmbSpielzeit>cmbStaffel cmbStaffel>cmbVereine cmbVereine>G EdGebDat>EdSpBer EdSpBer>cmbSpielzeit "
         "edDatKontrolle>btnDatKontrolle"},
        {"TMeldeStart", Folders::Data,
         "cmbSpielzeit cmbStaffel cmbVereine G EdGebDat EdGebDat/button EdSpBer EdSpBer/button CheckBox1 "
         "edDatKontrolle edDatKontrolle/button cmbAltersklasse btnDatKontrolle btnDruck btnLeerDrucken "
         "btnLoesch btnSpEinsatz btnEinsatz btnSpielerSuchen btnHilfe btnEnde",
         "cmbSpielzeit>cmbStaffel cmbStaffel>cmbVereine cmbVereine>G EdGebDat>EdSpBer EdSpBer>cmbSpielzeit "
         "edDatKontrolle>cmbAltersklasse cmbAltersklasse>btnDatKontrolle"},
        {"TMeldeStart with PnlSuchen", Folders::Empty,
         "cmbSpielzeit cmbStaffel cmbVereine G EdGebDat EdGebDat/button EdSpBer EdSpBer/button CheckBox1 "
         "edDatKontrolle edDatKontrolle/button btnDatKontrolle edSuchen btnSuchen btnSuchenSchliessen btnDruck "
         "btnLeerDrucken btnLoesch btnSpEinsatz btnEinsatz btnSpielerSuchen btnHilfe btnEnde",
         "cmbSpielzeit>cmbStaffel cmbStaffel>cmbVereine cmbVereine>G EdGebDat>EdSpBer EdSpBer>cmbSpielzeit "
         "edDatKontrolle>btnDatKontrolle edSuchen>btnDruck"},
        {"TMeldeStart with PnlSuchen", Folders::Data,
         "cmbSpielzeit cmbStaffel cmbVereine G EdGebDat EdGebDat/button EdSpBer EdSpBer/button CheckBox1 "
         "edDatKontrolle edDatKontrolle/button cmbAltersklasse btnDatKontrolle edSuchen btnSuchen "
         "btnSuchenSchliessen btnDruck btnLeerDrucken btnLoesch btnSpEinsatz btnEinsatz btnSpielerSuchen "
         "btnHilfe btnEnde",
         "cmbSpielzeit>cmbStaffel cmbStaffel>cmbVereine cmbVereine>G EdGebDat>EdSpBer EdSpBer>cmbSpielzeit "
         "edDatKontrolle>cmbAltersklasse cmbAltersklasse>btnDatKontrolle edSuchen>btnDruck"},
        {"TMeldeStart with PnlGebDat", Folders::Empty,
         "cmbSpielzeit cmbStaffel cmbVereine G EdGebDat EdGebDat/button EdSpBer EdSpBer/button CheckBox1 "
         "edDatKontrolle edDatKontrolle/button btnDatKontrolle GG btnGebDatSchliessen btnDruck btnLeerDrucken "
         "btnLoesch btnSpEinsatz btnEinsatz btnSpielerSuchen btnHilfe btnEnde",
         "cmbSpielzeit>cmbStaffel cmbStaffel>cmbVereine cmbVereine>G EdGebDat>EdSpBer EdSpBer>cmbSpielzeit "
         "edDatKontrolle>btnDatKontrolle"},
        {"TMeldeStart with PnlGebDat", Folders::Data,
         "cmbSpielzeit cmbStaffel cmbVereine G EdGebDat EdGebDat/button EdSpBer EdSpBer/button CheckBox1 "
         "edDatKontrolle edDatKontrolle/button cmbAltersklasse btnDatKontrolle GG btnGebDatSchliessen btnDruck "
         "btnLeerDrucken btnLoesch btnSpEinsatz btnEinsatz btnSpielerSuchen btnHilfe btnEnde",
         "cmbSpielzeit>cmbStaffel cmbStaffel>cmbVereine cmbVereine>G EdGebDat>EdSpBer EdSpBer>cmbSpielzeit "
         "edDatKontrolle>cmbAltersklasse cmbAltersklasse>btnDatKontrolle"},
        {"TSicherStart", Folders::Both,
         "btnStaffelKomp btnKomprimieren btnReparatur Grid btnEnde btnHilfe btnCompress btnSicherung "
         "btnRestore btnBereinigen",
         ""},
        {"TSicherStart with btnLoeschen", Folders::Both,
         "btnStaffelKomp btnKomprimieren btnReparatur Grid btnEnde btnHilfe btnCompress btnSicherung "
         "btnRestore btnBereinigen",
         ""},
        {"TSicherStart PageControl1 page 0", Folders::Both,
         "LaufwerkCombo btnStaffel LB2 btnSicherungAusfuehren btnEnde btnHilfe btnCompress btnSicherung "
         "btnRestore btnBereinigen",
         "LaufwerkCombo>btnStaffel"},
        {"TSicherStart PageControl1 page 0 with btnLoeschen", Folders::Both,
         "LaufwerkCombo btnStaffel LB2 btnSicherungAusfuehren btnEnde btnHilfe btnCompress btnSicherung "
         "btnRestore btnBereinigen",
         "LaufwerkCombo>btnStaffel"},
        {"TSicherStart PageControl1 page 1", Folders::Both,
         "btnKomplettZurueck btnStammZurueck btnStaffelZurueck btnDateiWaehlen Edit2 Edit1 MeFiles btnEnde btnHilfe "
         "btnCompress btnSicherung btnRestore btnBereinigen",
         "Edit2>Edit1 Edit1>MeFiles"},
        {"TSicherStart PageControl1 page 1 with btnLoeschen", Folders::Both,
         "btnKomplettZurueck btnStammZurueck btnStaffelZurueck btnDateiWaehlen Edit2 Edit1 MeFiles btnEnde btnHilfe "
         "btnCompress btnSicherung btnRestore btnBereinigen",
         "Edit2>Edit1 Edit1>MeFiles"},
        {"TIUpdate", Folders::Both,
         "edUpdateServer btnTest btnHilfe btnEnde G",
         "edUpdateServer>btnTest"},
        {"TDatenTest", Folders::Both,
         "G btnStart btnEnde",
         ""},
        {"TFrmAbgleich", Folders::Both,
         "StaffelCombo btnSpeichern btnHilfe btnEnde G",
         "StaffelCombo>btnSpeichern"},
        {"TFrmAbgleich with FehlerPanel", Folders::Empty,
         "StaffelCombo btnSpeichern btnHilfe btnEnde G",
         "StaffelCombo>btnSpeichern"},
        {"TfrmDatenexport", Folders::Both,
         "GKreise edBemerk edDateiname btnExport btnAllesmarkieren btnMarkierungLoeschen btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSpielerExportMelde "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEMail btnExportDatei btnExportVORNIX4 btnHilfe "
         "btnBeenden",
         "edBemerk>edDateiname edDateiname>btnExport"},
        {"TfrmDatenexport PC page 1", Folders::Both,
         "cmbVKreis GVereine edBemerk edDateiname btnExport btnAllesmarkieren btnMarkierungLoeschen btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan "
         "btnSpielerExportMelde btnRahmenterminplan btnSRSollIst btnSchulung btnEMail btnExportDatei "
         "btnExportVORNIX4 btnHilfe btnBeenden",
         "cmbVKreis>GVereine edBemerk>edDateiname edDateiname>btnExport"},
        {"TfrmDatenexport PC page 2", Folders::Both,
         "GVereine2 edBemerk edDateiname btnExport btnAllesmarkieren btnMarkierungLoeschen btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan "
         "btnSpielerExportMelde btnRahmenterminplan btnSRSollIst btnSchulung btnEMail btnExportDatei "
         "btnExportVORNIX4 btnHilfe btnBeenden",
         "edBemerk>edDateiname edDateiname>btnExport"},
        {"TfrmDatenexport PC page 3", Folders::Both,
         "chkSpielerAuswahl_0 chkSpielerAuswahl_1 cmbSpielerVerein chkGeschlecht_0 chkGeschlecht_1 "
         "chkGeschlecht_2 chkGebDat edDatumVon edDatumVon/button edDatumBis edDatumBis/button "
         "btnSpielerAnzeigen cmbSaison cmbStaffel cmbVereine GSpieler edBemerk edDateiname btnExport "
         "btnAllesmarkieren btnMarkierungLoeschen btnKreise btnVereine btnWeitereAdressen btnSpieler btnSchiri "
         "btnPlatz btnAdressen btnSpielplan btnSpielerExportMelde btnRahmenterminplan btnSRSollIst btnSchulung "
         "btnEMail btnExportDatei btnExportVORNIX4 btnHilfe btnBeenden",
         "cmbSpielerVerein>chkGeschlecht_0 edDatumVon>edDatumBis edDatumBis>chkGebDat cmbSaison>cmbStaffel "
         "cmbStaffel>cmbVereine cmbVereine>GSpieler edBemerk>edDateiname edDateiname>btnExport"},
        {"TfrmDatenexport PC page 4", Folders::Both,
         "cmbSchiriKreis cmbSchiriVerein GSchiri edBemerk edDateiname btnExport btnAllesmarkieren "
         "btnMarkierungLoeschen btnKreise btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz "
         "btnAdressen btnSpielplan btnSpielerExportMelde btnRahmenterminplan btnSRSollIst btnSchulung btnEMail "
         "btnExportDatei btnExportVORNIX4 btnHilfe btnBeenden",
         "cmbSchiriKreis>cmbSchiriVerein cmbSchiriVerein>GSchiri edBemerk>edDateiname edDateiname>btnExport"},
        {"TfrmDatenexport PC page 5", Folders::Both,
         "GPlatz edBemerk edDateiname btnExport btnAllesmarkieren btnMarkierungLoeschen btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSpielerExportMelde "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEMail btnExportDatei btnExportVORNIX4 btnHilfe "
         "btnBeenden",
         "edBemerk>edDateiname edDateiname>btnExport"},
        {"TfrmDatenexport PC page 6", Folders::Both,
         "GAdressen edBemerk edDateiname btnExport btnAllesmarkieren btnMarkierungLoeschen btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan "
         "btnSpielerExportMelde btnRahmenterminplan btnSRSollIst btnSchulung btnEMail btnExportDatei "
         "btnExportVORNIX4 btnHilfe btnBeenden",
         "edBemerk>edDateiname edDateiname>btnExport"},
        {"TfrmDatenexport PC page 7", Folders::Both,
         "cmbSpSaison cmbStaffelPokal rbSpielplanVornix chkSpielerdatenExportieren chkUrteileExportieren "
         "edBemerk edDateiname btnExport btnAllesmarkieren btnMarkierungLoeschen btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSpielerExportMelde "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEMail btnExportDatei btnExportVORNIX4 btnHilfe "
         "btnBeenden",
         "cmbSpSaison>cmbStaffelPokal cmbStaffelPokal>rbSpielplanVornix edBemerk>edDateiname "
         "edDateiname>btnExport"},
        {"TfrmDatenexport PC page 8", Folders::Both,
         "cmbMVereine chkMBeliebig cmbJahrgangVon cmbJahrgangBis chkAuswahlGeschlecht_0 G1 edAbsName edAbsMail "
         "btnNeueMeldung edEmpfName edEmpfMail cmbMailEmpf edBemerk edDateiname btnExport btnAllesmarkieren "
         "btnMarkierungLoeschen btnKreise btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz "
         "btnAdressen btnSpielplan btnSpielerExportMelde btnRahmenterminplan btnSRSollIst btnSchulung btnEMail "
         "btnExportDatei btnExportVORNIX4 btnHilfe btnBeenden",
         "cmbMVereine>chkMBeliebig cmbJahrgangVon>cmbJahrgangBis cmbJahrgangBis>chkAuswahlGeschlecht_0 "
         "edAbsName>edAbsMail edAbsMail>btnNeueMeldung edEmpfName>edEmpfMail edEmpfMail>cmbMailEmpf "
         "cmbMailEmpf>edBemerk edBemerk>edDateiname edDateiname>btnExport"},
        {"TfrmDatenexport PC page 9", Folders::Both,
         "cmbRahmenplan edBemerk edDateiname btnExport btnAllesmarkieren btnMarkierungLoeschen btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan "
         "btnSpielerExportMelde btnRahmenterminplan btnSRSollIst btnSchulung btnEMail btnExportDatei "
         "btnExportVORNIX4 btnHilfe btnBeenden",
         "cmbRahmenplan>edBemerk edBemerk>edDateiname edDateiname>btnExport"},
        {"TfrmDatenexport PC page 10", Folders::Both,
         "cmbSpielzeit cmbKreis1 GE edBemerk edDateiname btnExport btnAllesmarkieren btnMarkierungLoeschen "
         "btnKreise btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan "
         "btnSpielerExportMelde btnRahmenterminplan btnSRSollIst btnSchulung btnEMail btnExportDatei "
         "btnExportVORNIX4 btnHilfe btnBeenden",
         "cmbSpielzeit>cmbKreis1 cmbKreis1>GE edBemerk>edDateiname edDateiname>btnExport"},
        {"TfrmDatenexport PC page 11", Folders::Both,
         "cmbSpielzeitSchul cmbKreisSchul edBemerk edDateiname btnExport btnAllesmarkieren "
         "btnMarkierungLoeschen btnKreise btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz "
         "btnAdressen btnSpielplan btnSpielerExportMelde btnRahmenterminplan btnSRSollIst btnSchulung btnEMail "
         "btnExportDatei btnExportVORNIX4 btnHilfe btnBeenden",
         "cmbSpielzeitSchul>cmbKreisSchul cmbKreisSchul>edBemerk edBemerk>edDateiname edDateiname>btnExport"},
        {"TfrmDatImport", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei chkVAnschriften_0 chkVereinsname chkPlatzname chkKreisname "
         "btnAllesMarkieren btnMarkierungLoeschen btnKreise btnVereine btnWeitereAdressen btnSpieler btnSchiri "
         "btnPlatz btnAdressen btnSpielplan btnSRAnsetz btnRahmenterminplan btnSRSollIst btnSchulung "
         "btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport with BtnEinstellSpieler", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei chkVAnschriften_0 chkVereinsname chkPlatzname chkKreisname "
         "btnAllesMarkieren btnMarkierungLoeschen BtnEinstellSpieler btnKreise btnVereine btnWeitereAdressen "
         "btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz btnRahmenterminplan btnSRSollIst "
         "btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 0", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 0 with BtnEinstellSpieler", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen BtnEinstellSpieler btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 1", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 1 with BtnEinstellSpieler", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen BtnEinstellSpieler btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 2", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 2 with BtnEinstellSpieler", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen BtnEinstellSpieler btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 3", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 3 with PnlEinstell", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei chkSpGeschlecht_0 cmbAltersklasse edDatumVon edDatumVon/button "
         "edDatumBis edDatumBis/button btnSpAnzeige btnPnlSchliessen btnAllesMarkieren btnMarkierungLoeschen "
         "btnKreise btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan "
         "btnSRAnsetz btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         "cmbAltersklasse>edDatumVon edDatumVon>edDatumBis edDatumBis>chkSpGeschlecht_0"},
        {"TfrmDatImport PC page 3 with BtnEinstellSpieler", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen BtnEinstellSpieler btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 4", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 4 with BtnEinstellSpieler", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen BtnEinstellSpieler btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 5", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 5 with BtnEinstellSpieler", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen BtnEinstellSpieler btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 6", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 6 with BtnEinstellSpieler", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen BtnEinstellSpieler btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 8", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei GS btnAllesMarkieren btnMarkierungLoeschen btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 8 with BtnEinstellSpieler", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei GS btnAllesMarkieren btnMarkierungLoeschen BtnEinstellSpieler "
         "btnKreise btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan "
         "btnSRAnsetz btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 9", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 9 with BtnEinstellSpieler", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen BtnEinstellSpieler btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 10", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 10 with BtnEinstellSpieler", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen BtnEinstellSpieler btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 11", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmDatImport PC page 11 with BtnEinstellSpieler", Folders::Both,
         "chkVAuswahl_0 FL1 btnVDateiLoeschen btnVDateiVerschieben btnSpielerMelde btnSpielerTest "
         "btnDruckSpieler btnExportDatei btnAllesMarkieren btnMarkierungLoeschen BtnEinstellSpieler btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnSpielplan btnSRAnsetz "
         "btnRahmenterminplan btnSRSollIst btnSchulung btnEinstellungen btnHilfe btnBeenden",
         ""},
        {"TfrmExportDateien", Folders::Both,
         "G btnExportVerz btnLoeschen btnArchivVerschieben",
         ""},
        {"TfrmDatenimport", Folders::Both,
         "chkImportAus_0 chkImportAus_1 chkImportAus_2 chkImportAus_3 btnVerzEinstellen btnProgramm btnVerband "
         "btnKreise btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnAnstoss "
         "btnAllesMark btnMarkLoesch btnHilfe btnEnde",
         ""},
        {"TfrmDatenimport PageControl page 1", Folders::Both,
         "GVerband btnProgramm btnVerband btnKreise btnVereine btnWeitereAdressen btnSpieler btnSchiri "
         "btnPlatz btnAdressen btnAnstoss btnAllesMark btnMarkLoesch btnHilfe btnEnde",
         ""},
        {"TfrmDatenimport PageControl page 2", Folders::Both,
         "GKreis btnKreiseOK cmbVerband SpeedButton2 SpeedButton1 btnKreiseUebernehmen btnProgramm "
         "btnVerband btnKreise btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen "
         "btnAnstoss btnAllesMark btnMarkLoesch btnHilfe btnEnde",
         "cmbVerband>SpeedButton2"},
        {"TfrmDatenimport PageControl page 3", Folders::Both,
         "GVerein btnVereineOK btnVereineUebernehmen btnProgramm btnVerband btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnAnstoss btnAllesMark btnMarkLoesch "
         "btnHilfe btnEnde",
         ""},
        {"TfrmDatenimport PageControl page 4", Folders::Both,
         "GVereine2 btnVereine2Uebernehmen btnProgramm btnVerband btnKreise btnVereine btnWeitereAdressen "
         "btnSpieler btnSchiri btnPlatz btnAdressen btnAnstoss btnAllesMark btnMarkLoesch btnHilfe btnEnde",
         ""},
        {"TfrmDatenimport PageControl page 5", Folders::Both,
         "GSpieler btnSpielerOK chkGueltigeSpieler_0 btnSpielerUebernehmen btnProgramm btnVerband btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnAnstoss btnAllesMark "
         "btnMarkLoesch btnHilfe btnEnde",
         ""},
        {"TfrmDatenimport PageControl page 5 with lblHinweis", Folders::Both,
         "GSpieler btnSpielerOK chkGueltigeSpieler_0 btnSpielerUebernehmen btnProgramm btnVerband btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnAnstoss btnAllesMark "
         "btnMarkLoesch btnHilfe btnEnde",
         ""},
        {"TfrmDatenimport PageControl page 5 with PnlFehler", Folders::Both,
         "GSpieler btnSpielerOK chkGueltigeSpieler_0 btnSpielerUebernehmen btnProgramm btnVerband btnKreise "
         "btnVereine btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnAnstoss btnAllesMark "
         "btnMarkLoesch btnHilfe btnEnde LstFehler btnFehlerDrucken btnFehlerSchliessen",
         ""},
        {"TfrmDatenimport PageControl page 6", Folders::Both,
         "GSchiri btnSchiriOK btnSchiriUebernehmen btnProgramm btnVerband btnKreise btnVereine "
         "btnWeitereAdressen btnSpieler btnSchiri btnPlatz btnAdressen btnAnstoss btnAllesMark btnMarkLoesch "
         "btnHilfe btnEnde",
         ""},
        {"TfrmDatenimport PageControl page 7", Folders::Both,
         "GPlatz btnPlatzUebernehmen btnProgramm btnVerband btnKreise btnVereine btnWeitereAdressen "
         "btnSpieler btnSchiri btnPlatz btnAdressen btnAnstoss btnAllesMark btnMarkLoesch btnHilfe btnEnde",
         ""},
        {"TfrmDatenimport PageControl page 8", Folders::Both,
         "GAdressen btnAdressenUebernehmen btnProgramm btnVerband btnKreise btnVereine btnWeitereAdressen "
         "btnSpieler btnSchiri btnPlatz btnAdressen btnAnstoss btnAllesMark btnMarkLoesch btnHilfe btnEnde",
         ""},
        {"TfrmDatenimport PageControl page 9", Folders::Both,
         "GKatalog btnKatalogUebernehmen btnProgramm btnVerband btnKreise btnVereine btnWeitereAdressen "
         "btnSpieler btnSchiri btnPlatz btnAdressen btnAnstoss btnAllesMark btnMarkLoesch btnHilfe btnEnde",
         ""},
        {"TfrmDatenimport PageControl page 10", Folders::Both,
         "GAnstoss btnAnstossUebernehmen btnProgramm btnVerband btnKreise btnVereine btnWeitereAdressen "
         "btnSpieler btnSchiri btnPlatz btnAdressen btnAnstoss btnAllesMark btnMarkLoesch btnHilfe btnEnde",
         ""},
        {"TInet", Folders::Empty,
         "cmbStaffel btnSpeichern btnHilfe btnEnde PC1 chkAusgabe_0 chkTabNach_0 cmbAnzAufsteiger "
         "cmbAnzAbsteiger cmbRelAuf cmbRelAb btnAufsteigerSpeichern chkPlanAusg chkSpielNr chkZeit chkGitter "
         "chkDatum_1 chkSort_0 chkGeprueft btnVorschau",
         "cmbStaffel>btnSpeichern cmbAnzAufsteiger>cmbAnzAbsteiger cmbAnzAbsteiger>cmbRelAuf "
         "cmbRelAuf>cmbRelAb cmbRelAb>btnAufsteigerSpeichern"},
        {"TInet", Folders::Data,
         "cmbSpielzeit cmbStaffel btnSpeichern btnHilfe btnEnde PC1 chkAusgabe_0 cmbSpieltag cmbSpieltagBis "
         "chkTabNach_0 cmbAnzAufsteiger cmbAnzAbsteiger cmbRelAuf cmbRelAb btnAufsteigerSpeichern chkPlanAusg "
         "chkSpielNr chkZeit chkGitter chkDatum_1 chkSort_0 chkGeprueft btnVorschau",
         "cmbSpielzeit>cmbStaffel cmbStaffel>btnSpeichern cmbSpieltag>cmbSpieltagBis "
         "cmbSpieltagBis>chkTabNach_0 cmbAnzAufsteiger>cmbAnzAbsteiger cmbAnzAbsteiger>cmbRelAuf "
         "cmbRelAuf>cmbRelAb cmbRelAb>btnAufsteigerSpeichern"},
        {"TInet PC1 page 1", Folders::Empty,
         "cmbStaffel btnSpeichern btnHilfe btnEnde PC1 PnlSHG chkSHGTrans PnlSTitelHG chkSTitelHGTrans "
         "PnlSTitelSF cmbSTitelSG PnlSpTitelHG chkSpTitelTrans PnlSpTitelSF cmbSpTitelSG PnlSpSpalteHG "
         "chkSpSpalteTrans PnlSpSpalteSF cmbSpSpalteSG PnlSpDatenHG chkSpDatenTrans PnlSpDatenSF cmbSpDatenSG "
         "PnlEigHG PnlEigSF SpeedButton1 chkBreite_0 TBSeite TBHoehe PnlTTitelHG PnlTTitelSF PnlTSpalteHG "
         "PnlTSpalteSF PnlTDatenHG PnlTDatenSF SpeedButton2 PnlAufHG PnlAufSF PnlAbHG PnlAbSF PnlRelAufHG "
         "PnlRelAufSF PnlRelAbHG PnlRelAbSF SpeedButton3 btnHGrund btnHBildLoeschen",
         "cmbStaffel>btnSpeichern cmbSTitelSG>PnlSpTitelHG cmbSpTitelSG>PnlSpSpalteHG "
         "cmbSpSpalteSG>PnlSpDatenHG cmbSpDatenSG>PnlEigHG"},
        {"TInet PC1 page 1", Folders::Data,
         "cmbSpielzeit cmbStaffel btnSpeichern btnHilfe btnEnde PC1 PnlSHG chkSHGTrans PnlSTitelHG "
         "chkSTitelHGTrans PnlSTitelSF cmbSTitelSG PnlSpTitelHG chkSpTitelTrans PnlSpTitelSF cmbSpTitelSG "
         "PnlSpSpalteHG chkSpSpalteTrans PnlSpSpalteSF cmbSpSpalteSG PnlSpDatenHG chkSpDatenTrans PnlSpDatenSF "
         "cmbSpDatenSG PnlEigHG PnlEigSF SpeedButton1 chkBreite_0 TBSeite TBHoehe PnlTTitelHG PnlTTitelSF "
         "PnlTSpalteHG PnlTSpalteSF PnlTDatenHG PnlTDatenSF SpeedButton2 PnlAufHG PnlAufSF PnlAbHG PnlAbSF "
         "PnlRelAufHG PnlRelAufSF PnlRelAbHG PnlRelAbSF SpeedButton3 btnHGrund btnHBildLoeschen",
         "cmbSpielzeit>cmbStaffel cmbStaffel>btnSpeichern cmbSTitelSG>PnlSpTitelHG cmbSpTitelSG>PnlSpSpalteHG "
         "cmbSpSpalteSG>PnlSpDatenHG cmbSpDatenSG>PnlEigHG"},
        {"TEinladungenStart", Folders::Empty,
         "edAbsVorname edAbsName edAbsStrasse edAbsPLZ edAbsOrt edAbsVerein edAbsTelefon edAbsFax edAbsEMail "
         "edAbsMobil VereinCombo rgAdresse_0 cmbAnrede edAdrVorname edAdrName edAdrStrasse edAdrPLZ edAdrOrt "
         "edAdrVerein cmbVereinHeim cmbVereinAusw cmbSaison cmbStaffel lstSpiele btnAnreden btnHilfe btnEnde",
         "edAbsVorname>edAbsName edAbsName>edAbsStrasse edAbsStrasse>edAbsPLZ edAbsPLZ>edAbsOrt "
         "edAbsOrt>edAbsVerein edAbsVerein>edAbsTelefon edAbsTelefon>edAbsFax edAbsFax>edAbsEMail "
         "edAbsEMail>edAbsMobil edAbsMobil>VereinCombo VereinCombo>rgAdresse_0 cmbAnrede>edAdrVorname "
         "edAdrVorname>edAdrName edAdrName>edAdrStrasse edAdrStrasse>edAdrPLZ edAdrPLZ>edAdrOrt "
         "edAdrOrt>edAdrVerein edAdrVerein>cmbVereinHeim cmbVereinHeim>cmbVereinAusw cmbVereinAusw>cmbSaison "
         "cmbSaison>cmbStaffel cmbStaffel>lstSpiele"},
        {"TEinladungenStart", Folders::Data,
         "edAbsVorname edAbsName edAbsStrasse edAbsPLZ edAbsOrt edAbsVerein edAbsTelefon edAbsFax edAbsEMail "
         "edAbsMobil VereinCombo rgAdresse_0 cmbSchiri cmbAnrede edAdrVorname edAdrName edAdrStrasse edAdrPLZ "
         "edAdrOrt edAdrVerein cmbVereinHeim cmbVereinAusw cmbSaison cmbStaffel lstSpiele btnAnreden btnHilfe "
         "btnEnde",
         "edAbsVorname>edAbsName edAbsName>edAbsStrasse edAbsStrasse>edAbsPLZ edAbsPLZ>edAbsOrt "
         "edAbsOrt>edAbsVerein edAbsVerein>edAbsTelefon edAbsTelefon>edAbsFax edAbsFax>edAbsEMail "
         "edAbsEMail>edAbsMobil edAbsMobil>VereinCombo VereinCombo>rgAdresse_0 cmbSchiri>cmbAnrede "
         "cmbAnrede>edAdrVorname edAdrVorname>edAdrName edAdrName>edAdrStrasse edAdrStrasse>edAdrPLZ "
         "edAdrPLZ>edAdrOrt edAdrOrt>edAdrVerein edAdrVerein>cmbVereinHeim cmbVereinHeim>cmbVereinAusw "
         "cmbVereinAusw>cmbSaison cmbSaison>cmbStaffel cmbStaffel>lstSpiele"},
        {"TTxtMod", Folders::Empty,
         "SaisonCombo StaffelCombo LstPlan btnBezeichnung btnSpielzeit btnTrennlinie RE1 "
         "btnTextverarbeitungKonfig btnBild btnLoeschen btnTextverarbeitung btnEinstellungen btnHilfe btnEnde",
         "SaisonCombo>StaffelCombo StaffelCombo>LstPlan"},
        {"TTxtMod", Folders::Data,
         "SaisonCombo StaffelCombo LstPlan btnVorrunde btnRueckrunde btnBezeichnung btnSpielzeit "
         "btnTrennlinie RE1 btnTextverarbeitungKonfig btnBild btnGrafik btnLoeschen btnTextverarbeitung "
         "btnEinstellungen btnHilfe btnEnde",
         "SaisonCombo>StaffelCombo StaffelCombo>LstPlan"},
        {"TTxtMod with ErgPanel", Folders::Empty,
         "SaisonCombo StaffelCombo LstPlan btnBezeichnung btnSpielzeit btnTrennlinie RE1 "
         "cmbLaenge C1 C2 C3 C7 C4 C5 C6 btnEinstellungenSpeichern btnTextverarbeitungKonfig btnBild "
         "btnLoeschen btnTextverarbeitung btnEinstellungen btnHilfe btnEnde",
         "SaisonCombo>StaffelCombo StaffelCombo>LstPlan cmbLaenge>btnEinstellungenSpeichern"},
        {"TTxtMod with ErgPanel", Folders::Data,
         "SaisonCombo StaffelCombo LstPlan btnVorrunde btnRueckrunde btnBezeichnung btnSpielzeit "
         "btnTrennlinie RE1 cmbLaenge C1 C2 C3 C7 C4 C5 C6 btnEinstellungenSpeichern btnTextverarbeitungKonfig "
         "btnBild btnGrafik btnLoeschen btnTextverarbeitung btnEinstellungen btnHilfe btnEnde",
         "SaisonCombo>StaffelCombo StaffelCombo>LstPlan cmbLaenge>btnEinstellungenSpeichern"},
        {"TStammStart", Folders::Both,
         "rbNurAktive btnNeu btnSpeichern btnLoeschen btnDrucken btnEtiketten btnVereinsanschriften "
         "btnSpielgemeinschaften btnSperre btnErster btnZurueck btnWeiter btnLetzter btnUeber btnHilfe btnEnde "
         "btnVereine btnSpieler btnSchiri btnPlaetze btnAdressen btnVerbaende btnKreise btnAnstoss "
         "btnEigeneDaten",
         ""},
        {"TStammStart with PnlAenderung", Folders::Both,
         "rbNurAktive edAlteNr edNeueNr btnNeueNrSchliessen btnNeu btnSpeichern btnLoeschen btnDrucken "
         "btnEtiketten btnVereinsanschriften btnSpielgemeinschaften btnSperre btnErster btnZurueck btnWeiter "
         "btnLetzter btnUeber btnHilfe btnEnde btnVereine btnSpieler btnSchiri btnPlaetze btnAdressen "
         "btnVerbaende btnKreise btnAnstoss btnEigeneDaten",
         "edAlteNr>edNeueNr edNeueNr>stays"},
        {"TStammStart PageControl1 page 1", Folders::Both,
         "edPassnummer cmbVerein edName edVorname edGebDat edStrasse edPLZ edOrt edTelefon1 edTelefon2 "
         "edTelMobil edTelefax edEMail chkGeschlecht chkAktiv chkPassOK edSpielBerPflicht edSpielBerFreund "
         "edSpielBerSenioren edSpBerEnde edAusstellDatum edVorlageDatum chkVertrag edVertragStart "
         "edVertragEnde chkVertragSen chkVertragJun VCombo btnAlleVereine chkAlleSpieler chkNurAktiveSpieler "
         "rgGeschlecht_0 edPassSuche btnVereinswechsel btnVereinLoeschen btnVereinswechselListe "
         "btnSaisonwechsel btnNeu btnSpeichern btnLoeschen btnDrucken btnEtiketten btnVereinsanschriften "
         "btnSpielgemeinschaften btnSperre btnErster btnZurueck btnWeiter btnLetzter btnUeber btnHilfe btnEnde "
         "btnVereine btnSpieler btnSchiri btnPlaetze btnAdressen btnVerbaende btnKreise btnAnstoss "
         "btnEigeneDaten",
         "edPassnummer>cmbVerein cmbVerein>edName edName>edVorname edVorname>edGebDat edGebDat>edStrasse "
         "edStrasse>edPLZ edPLZ>edOrt edOrt>edTelefon1 edTelefon1>edTelefon2 edTelefon2>edTelMobil "
         "edTelMobil>edTelefax edTelefax>edEMail edEMail>edSpielBerPflicht edSpielBerPflicht>edSpielBerFreund "
         "edSpielBerFreund>edSpielBerSenioren edSpielBerSenioren>edSpBerEnde edSpBerEnde>edAusstellDatum "
         "edAusstellDatum>edVorlageDatum edVorlageDatum>edVertragStart edVertragStart>edVertragEnde "
         "edVertragEnde>VCombo VCombo>btnAlleVereine edPassSuche>btnVereinswechsel"},
        {"TStammStart PageControl1 page 1 with PnlVereinswechsel", Folders::Both,
         "edPassnummer cmbVerein edName edVorname edGebDat edStrasse edPLZ edOrt edTelefon1 edTelefon2 "
         "edTelMobil edTelefax edEMail chkGeschlecht chkAktiv chkPassOK edSpielBerPflicht edSpielBerFreund "
         "edSpielBerSenioren edSpBerEnde edAusstellDatum edVorlageDatum chkVertrag edVertragStart "
         "edVertragEnde chkVertragSen chkVertragJun VCombo btnAlleVereine chkAlleSpieler chkNurAktiveSpieler "
         "rgGeschlecht_0 edPassSuche btnVereinswechsel btnVereinLoeschen btnVereinswechselListe "
         "btnSaisonwechsel cmbNeuerVerein edNeuPflicht edNeuFreund btnWechselSpeichern btnWechselSchliessen "
         "btnNeu btnSpeichern btnLoeschen btnDrucken btnEtiketten btnVereinsanschriften btnSpielgemeinschaften "
         "btnSperre btnErster btnZurueck btnWeiter btnLetzter btnUeber btnHilfe btnEnde btnVereine btnSpieler "
         "btnSchiri btnPlaetze btnAdressen btnVerbaende btnKreise btnAnstoss btnEigeneDaten",
         "edPassnummer>cmbVerein cmbVerein>edName edName>edVorname edVorname>edGebDat edGebDat>edStrasse "
         "edStrasse>edPLZ edPLZ>edOrt edOrt>edTelefon1 edTelefon1>edTelefon2 edTelefon2>edTelMobil "
         "edTelMobil>edTelefax edTelefax>edEMail edEMail>edSpielBerPflicht edSpielBerPflicht>edSpielBerFreund "
         "edSpielBerFreund>edSpielBerSenioren edSpielBerSenioren>edSpBerEnde edSpBerEnde>edAusstellDatum "
         "edAusstellDatum>edVorlageDatum edVorlageDatum>edVertragStart edVertragStart>edVertragEnde "
         "edVertragEnde>VCombo VCombo>btnAlleVereine edPassSuche>btnVereinswechsel cmbNeuerVerein>edNeuPflicht "
         "edNeuPflicht>edNeuFreund edNeuFreund>btnWechselSpeichern"},
        {"TStammStart PageControl1 page 1 with PnlAenderung", Folders::Both,
         "btnNeu btnSpeichern btnLoeschen btnDrucken btnEtiketten btnVereinsanschriften btnSpielgemeinschaften "
         "btnSperre btnErster btnZurueck btnWeiter btnLetzter btnUeber btnHilfe btnEnde btnVereine btnSpieler "
         "btnSchiri btnPlaetze btnAdressen btnVerbaende btnKreise btnAnstoss btnEigeneDaten edPassnummer "
         "cmbVerein edName edVorname edGebDat edStrasse edPLZ edOrt edTelefon1 edTelefon2 edTelMobil edTelefax "
         "edEMail chkGeschlecht chkAktiv chkPassOK edSpielBerPflicht edSpielBerFreund edSpielBerSenioren "
         "edSpBerEnde edAusstellDatum edVorlageDatum chkVertrag edVertragStart edVertragEnde chkVertragSen "
         "chkVertragJun VCombo btnAlleVereine chkAlleSpieler chkNurAktiveSpieler rgGeschlecht_0 edPassSuche "
         "btnVereinswechsel btnVereinLoeschen btnVereinswechselListe btnSaisonwechsel edAlteNr edNeueNr "
         "btnNeueNrSchliessen",
         "edPassnummer>cmbVerein cmbVerein>edName edName>edVorname edVorname>edGebDat edGebDat>edStrasse "
         "edStrasse>edPLZ edPLZ>edOrt edOrt>edTelefon1 edTelefon1>edTelefon2 edTelefon2>edTelMobil "
         "edTelMobil>edTelefax edTelefax>edEMail edEMail>edSpielBerPflicht edSpielBerPflicht>edSpielBerFreund "
         "edSpielBerFreund>edSpielBerSenioren edSpielBerSenioren>edSpBerEnde edSpBerEnde>edAusstellDatum "
         "edAusstellDatum>edVorlageDatum edVorlageDatum>edVertragStart edVertragStart>edVertragEnde "
         "edVertragEnde>VCombo VCombo>btnAlleVereine edPassSuche>btnVereinswechsel edAlteNr>edNeueNr "
         "edNeueNr>stays"},
        {"TStammStart PageControl1 page 2", Folders::Both,
         "edSRNummer cmbSRAnrede edSRName edSRVorname edSRStrasse edSRPLZ edSROrt edSRTelefon1 edSRTelefon2 "
         "edSRTelefax edSRTelMobil edSREMail cmbSRVerein btnSRVereinLeeren cmbSRKreis btnSRKreisLeeren "
         "cmbSRVerband btnSRVerbandLeeren cmbSRStufe cmbSREhrung edSRGebDat edSRSchiriSeit chkSRAktiv "
         "cmbSRVerein1 edSRVerein1Von edSRVerein1Bis btnSRVerein1Leeren cmbSRVerein2 edSRVerein2Von "
         "edSRVerein2Bis btnSRVerein2Leeren cmbSRVerein3 edSRVerein3Von edSRVerein3Bis btnSRVerein3Leeren "
         "cmbSRVerein4 edSRVerein4Von edSRVerein4Bis btnSRVerein4Leeren cmbSRVerein5 edSRVerein5Von "
         "edSRVerein5Bis btnSRVerein5Leeren chkSamstag chkSonntag chkMontag chkDienstag chkMittwoch "
         "chkDonnerstag chkFreitag chkSenioren chkJunioren chkFrauen btnNeu btnSpeichern btnLoeschen "
         "btnDrucken btnEtiketten btnVereinsanschriften btnSpielgemeinschaften btnSperre btnErster btnZurueck "
         "btnWeiter btnLetzter btnUeber btnHilfe btnEnde btnVereine btnSpieler btnSchiri btnPlaetze "
         "btnAdressen btnVerbaende btnKreise btnAnstoss btnEigeneDaten",
         "edSRNummer>cmbSRAnrede cmbSRAnrede>edSRName edSRName>edSRVorname edSRVorname>edSRStrasse "
         "edSRStrasse>edSRPLZ edSRPLZ>edSROrt edSROrt>edSRTelefon1 edSRTelefon1>edSRTelefon2 "
         "edSRTelefon2>edSRTelefax edSRTelefax>edSRTelMobil edSRTelMobil>edSREMail edSREMail>cmbSRVerein "
         "cmbSRVerein>cmbSRKreis cmbSRKreis>cmbSRVerband cmbSRVerband>cmbSRStufe "
         "cmbSRStufe>cmbSREhrung cmbSREhrung>edSRGebDat edSRGebDat>edSRSchiriSeit edSRSchiriSeit>cmbSRVerein1 "
         "cmbSRVerein1>edSRVerein1Von edSRVerein1Von>edSRVerein1Bis edSRVerein1Bis>cmbSRVerein2 "
         "cmbSRVerein2>edSRVerein2Von edSRVerein2Von>edSRVerein2Bis edSRVerein2Bis>cmbSRVerein3 "
         "cmbSRVerein3>edSRVerein3Von edSRVerein3Von>edSRVerein3Bis edSRVerein3Bis>cmbSRVerein4 "
         "cmbSRVerein4>edSRVerein4Von edSRVerein4Von>edSRVerein4Bis edSRVerein4Bis>cmbSRVerein5 "
         "cmbSRVerein5>edSRVerein5Von edSRVerein5Von>edSRVerein5Bis edSRVerein5Bis>btnNeu"},
        {"TStammStart PageControl1 page 2 with PnlAenderung", Folders::Both,
         "edSRNummer cmbSRAnrede edSRName edSRVorname edSRStrasse edSRPLZ edSROrt edSRTelefon1 edSRTelefon2 "
         "edSRTelefax edSRTelMobil edSREMail cmbSRVerein btnSRVereinLeeren cmbSRKreis btnSRKreisLeeren "
         "cmbSRVerband btnSRVerbandLeeren cmbSRStufe cmbSREhrung edSRGebDat edSRSchiriSeit chkSRAktiv "
         "cmbSRVerein1 edSRVerein1Von edSRVerein1Bis btnSRVerein1Leeren cmbSRVerein2 edSRVerein2Von "
         "edSRVerein2Bis btnSRVerein2Leeren cmbSRVerein3 edSRVerein3Von edSRVerein3Bis btnSRVerein3Leeren "
         "cmbSRVerein4 edSRVerein4Von edSRVerein4Bis btnSRVerein4Leeren cmbSRVerein5 edSRVerein5Von "
         "edSRVerein5Bis btnSRVerein5Leeren chkSamstag chkSonntag chkMontag chkDienstag chkMittwoch "
         "chkDonnerstag chkFreitag chkSenioren chkJunioren chkFrauen edAlteNr edNeueNr btnNeueNrSchliessen "
         "btnNeu btnSpeichern btnLoeschen btnDrucken btnEtiketten btnVereinsanschriften btnSpielgemeinschaften "
         "btnSperre btnErster btnZurueck btnWeiter btnLetzter btnUeber btnHilfe btnEnde btnVereine btnSpieler "
         "btnSchiri btnPlaetze btnAdressen btnVerbaende btnKreise btnAnstoss btnEigeneDaten",
         "edSRNummer>cmbSRAnrede cmbSRAnrede>edSRName edSRName>edSRVorname edSRVorname>edSRStrasse "
         "edSRStrasse>edSRPLZ edSRPLZ>edSROrt edSROrt>edSRTelefon1 edSRTelefon1>edSRTelefon2 "
         "edSRTelefon2>edSRTelefax edSRTelefax>edSRTelMobil edSRTelMobil>edSREMail edSREMail>cmbSRVerein "
         "cmbSRVerein>cmbSRKreis cmbSRKreis>cmbSRVerband cmbSRVerband>cmbSRStufe "
         "cmbSRStufe>cmbSREhrung cmbSREhrung>edSRGebDat edSRGebDat>edSRSchiriSeit edSRSchiriSeit>cmbSRVerein1 "
         "cmbSRVerein1>edSRVerein1Von edSRVerein1Von>edSRVerein1Bis edSRVerein1Bis>cmbSRVerein2 "
         "cmbSRVerein2>edSRVerein2Von edSRVerein2Von>edSRVerein2Bis edSRVerein2Bis>cmbSRVerein3 "
         "cmbSRVerein3>edSRVerein3Von edSRVerein3Von>edSRVerein3Bis edSRVerein3Bis>cmbSRVerein4 "
         "cmbSRVerein4>edSRVerein4Von edSRVerein4Von>edSRVerein4Bis edSRVerein4Bis>cmbSRVerein5 "
         "cmbSRVerein5>edSRVerein5Von edSRVerein5Von>edSRVerein5Bis edSRVerein5Bis>edAlteNr "
         "edAlteNr>edNeueNr edNeueNr>stays"},
        {"TStammStart PageControl1 page 3", Folders::Both,
         "edPlNummer edPlBezeichnung cmbPlVerein edPlStrasse edPlPLZ edPlOrt edPlAName edPlAVorname "
         "edPlAStrasse edPlAPLZ edPlAOrt edPlATelPriv edPlATelGesch edPlATelFax edPlATelMobil edPlEMail btnNeu "
         "btnSpeichern btnLoeschen btnDrucken btnEtiketten btnVereinsanschriften btnSpielgemeinschaften "
         "btnSperre btnErster btnZurueck btnWeiter btnLetzter btnUeber btnHilfe btnEnde btnVereine btnSpieler "
         "btnSchiri btnPlaetze btnAdressen btnVerbaende btnKreise btnAnstoss btnEigeneDaten",
         "edPlNummer>edPlBezeichnung edPlBezeichnung>cmbPlVerein cmbPlVerein>edPlStrasse edPlStrasse>edPlPLZ "
         "edPlPLZ>edPlOrt edPlOrt>edPlAName edPlAName>edPlAVorname edPlAVorname>edPlAStrasse "
         "edPlAStrasse>edPlAPLZ edPlAPLZ>edPlAOrt edPlAOrt>edPlATelPriv edPlATelPriv>edPlATelGesch "
         "edPlATelGesch>edPlATelFax edPlATelFax>edPlATelMobil edPlATelMobil>edPlEMail edPlEMail>btnNeu"},
        {"TStammStart PageControl1 page 3 with PnlAenderung", Folders::Both,
         "edPlNummer edPlBezeichnung cmbPlVerein edPlStrasse edPlPLZ edPlOrt edPlAName edPlAVorname "
         "edPlAStrasse edPlAPLZ edPlAOrt edPlATelPriv edPlATelGesch edPlATelFax edPlATelMobil edPlEMail "
         "edAlteNr edNeueNr btnNeueNrSchliessen btnNeu btnSpeichern btnLoeschen btnDrucken btnEtiketten "
         "btnVereinsanschriften btnSpielgemeinschaften btnSperre btnErster btnZurueck btnWeiter btnLetzter "
         "btnUeber btnHilfe btnEnde btnVereine btnSpieler btnSchiri btnPlaetze btnAdressen btnVerbaende "
         "btnKreise btnAnstoss btnEigeneDaten",
         "edPlNummer>edPlBezeichnung edPlBezeichnung>cmbPlVerein cmbPlVerein>edPlStrasse edPlStrasse>edPlPLZ "
         "edPlPLZ>edPlOrt edPlOrt>edPlAName edPlAName>edPlAVorname edPlAVorname>edPlAStrasse "
         "edPlAStrasse>edPlAPLZ edPlAPLZ>edPlAOrt edPlAOrt>edPlATelPriv edPlATelPriv>edPlATelGesch "
         "edPlATelGesch>edPlATelFax edPlATelFax>edPlATelMobil edPlATelMobil>edPlEMail edPlEMail>edAlteNr "
         "edAlteNr>edNeueNr edNeueNr>stays"},
        {"TStammStart PageControl1 page 4", Folders::Both,
         "edAdrFirma1 edAdrFirma2 edAdrAbteilung edAdrFunktion edAdrKonto edAdrBankleitzahl edAdrBank "
         "cmbAdrAnrede edAdrName edAdrVorname edAdrStrasse edAdrPLZ edAdrOrt edAdrTelPriv edAdrTelGesch "
         "edAdrTelFax edAdrTelMobil edAdrEMail cmbAdrVerein cmbAdrKreis cmbAdrVerband edAdrBemerk btnNeu "
         "btnSpeichern btnLoeschen btnDrucken btnEtiketten btnVereinsanschriften btnSpielgemeinschaften "
         "btnSperre btnErster btnZurueck btnWeiter btnLetzter btnUeber btnHilfe btnEnde btnVereine btnSpieler "
         "btnSchiri btnPlaetze btnAdressen btnVerbaende btnKreise btnAnstoss btnEigeneDaten",
         "edAdrFirma1>edAdrFirma2 edAdrFirma2>edAdrAbteilung edAdrAbteilung>edAdrFunktion "
         "edAdrFunktion>edAdrKonto edAdrKonto>edAdrBankleitzahl edAdrBankleitzahl>edAdrBank "
         "edAdrBank>cmbAdrAnrede cmbAdrAnrede>edAdrName edAdrName>edAdrVorname edAdrVorname>edAdrStrasse "
         "edAdrStrasse>edAdrPLZ edAdrPLZ>edAdrOrt edAdrOrt>edAdrTelPriv edAdrTelPriv>edAdrTelGesch "
         "edAdrTelGesch>edAdrTelFax edAdrTelFax>edAdrTelMobil edAdrTelMobil>edAdrEMail edAdrEMail>cmbAdrVerein "
         "cmbAdrVerein>cmbAdrKreis cmbAdrKreis>cmbAdrVerband cmbAdrVerband>edAdrBemerk edAdrBemerk>btnNeu"},
        {"TStammStart PageControl1 page 4 with PnlAenderung", Folders::Both,
         "edAdrFirma1 edAdrFirma2 edAdrAbteilung edAdrFunktion edAdrKonto edAdrBankleitzahl edAdrBank "
         "cmbAdrAnrede edAdrName edAdrVorname edAdrStrasse edAdrPLZ edAdrOrt edAdrTelPriv edAdrTelGesch "
         "edAdrTelFax edAdrTelMobil edAdrEMail cmbAdrVerein cmbAdrKreis cmbAdrVerband edAdrBemerk edAlteNr "
         "edNeueNr btnNeueNrSchliessen btnNeu btnSpeichern btnLoeschen btnDrucken btnEtiketten "
         "btnVereinsanschriften btnSpielgemeinschaften btnSperre btnErster btnZurueck btnWeiter btnLetzter "
         "btnUeber btnHilfe btnEnde btnVereine btnSpieler btnSchiri btnPlaetze btnAdressen btnVerbaende "
         "btnKreise btnAnstoss btnEigeneDaten",
         "edAdrFirma1>edAdrFirma2 edAdrFirma2>edAdrAbteilung edAdrAbteilung>edAdrFunktion "
         "edAdrFunktion>edAdrKonto edAdrKonto>edAdrBankleitzahl edAdrBankleitzahl>edAdrBank "
         "edAdrBank>cmbAdrAnrede cmbAdrAnrede>edAdrName edAdrName>edAdrVorname edAdrVorname>edAdrStrasse "
         "edAdrStrasse>edAdrPLZ edAdrPLZ>edAdrOrt edAdrOrt>edAdrTelPriv edAdrTelPriv>edAdrTelGesch "
         "edAdrTelGesch>edAdrTelFax edAdrTelFax>edAdrTelMobil edAdrTelMobil>edAdrEMail edAdrEMail>cmbAdrVerein "
         "cmbAdrVerein>cmbAdrKreis cmbAdrKreis>cmbAdrVerband cmbAdrVerband>edAdrBemerk edAdrBemerk>edAlteNr "
         "edAlteNr>edNeueNr edNeueNr>stays"},
        {"TStammStart PageControl1 page 5", Folders::Both,
         "edVerbandNr edVERBAND edVerbSTRASSE edVerbPLZ edVerbORT edVerbTELEFON edVerbTELAFAX edVerbEMail "
         "edVerbInternet btnNeu btnSpeichern btnLoeschen btnDrucken btnEtiketten btnVereinsanschriften "
         "btnSpielgemeinschaften btnSperre btnErster btnZurueck btnWeiter btnLetzter btnUeber btnHilfe btnEnde "
         "btnVereine btnSpieler btnSchiri btnPlaetze btnAdressen btnVerbaende btnKreise btnAnstoss "
         "btnEigeneDaten",
         "edVerbandNr>edVERBAND edVERBAND>edVerbSTRASSE edVerbSTRASSE>edVerbPLZ edVerbPLZ>edVerbORT "
         "edVerbORT>edVerbTELEFON edVerbTELEFON>edVerbTELAFAX edVerbTELAFAX>edVerbEMail "
         "edVerbEMail>edVerbInternet edVerbInternet>btnNeu"},
        {"TStammStart PageControl1 page 5 with PnlAenderung", Folders::Both,
         "edVerbandNr edVERBAND edVerbSTRASSE edVerbPLZ edVerbORT edVerbTELEFON edVerbTELAFAX edVerbEMail "
         "edVerbInternet edAlteNr edNeueNr btnNeueNrSchliessen btnNeu btnSpeichern btnLoeschen btnDrucken "
         "btnEtiketten btnVereinsanschriften btnSpielgemeinschaften btnSperre btnErster btnZurueck btnWeiter "
         "btnLetzter btnUeber btnHilfe btnEnde btnVereine btnSpieler btnSchiri btnPlaetze btnAdressen "
         "btnVerbaende btnKreise btnAnstoss btnEigeneDaten",
         "edVerbandNr>edVERBAND edVERBAND>edVerbSTRASSE edVerbSTRASSE>edVerbPLZ edVerbPLZ>edVerbORT "
         "edVerbORT>edVerbTELEFON edVerbTELEFON>edVerbTELAFAX edVerbTELAFAX>edVerbEMail "
         "edVerbEMail>edVerbInternet edVerbInternet>edAlteNr edAlteNr>edNeueNr edNeueNr>stays"},
        {"TStammStart PageControl1 page 6", Folders::Both,
         "edKrNummer edKrName edKrStrasse edKrPLZ edKrOrt edKrTelefon edKrTelefax edKrEMail edKrInternet "
         "cmbKrVerband btnNeu btnSpeichern btnLoeschen btnDrucken btnEtiketten btnVereinsanschriften "
         "btnSpielgemeinschaften btnSperre btnErster btnZurueck btnWeiter btnLetzter btnUeber btnHilfe btnEnde "
         "btnVereine btnSpieler btnSchiri btnPlaetze btnAdressen btnVerbaende btnKreise btnAnstoss "
         "btnEigeneDaten",
         "edKrNummer>edKrName edKrName>edKrStrasse edKrStrasse>edKrPLZ edKrPLZ>edKrOrt edKrOrt>edKrTelefon "
         "edKrTelefon>edKrTelefax edKrTelefax>edKrEMail edKrEMail>edKrInternet edKrInternet>cmbKrVerband "
         "cmbKrVerband>btnNeu"},
        {"TStammStart PageControl1 page 6 with PnlAenderung", Folders::Both,
         "edKrNummer edKrName edKrStrasse edKrPLZ edKrOrt edKrTelefon edKrTelefax edKrEMail edKrInternet "
         "cmbKrVerband edAlteNr edNeueNr btnNeueNrSchliessen btnNeu btnSpeichern btnLoeschen btnDrucken "
         "btnEtiketten btnVereinsanschriften btnSpielgemeinschaften btnSperre btnErster btnZurueck btnWeiter "
         "btnLetzter btnUeber btnHilfe btnEnde btnVereine btnSpieler btnSchiri btnPlaetze btnAdressen "
         "btnVerbaende btnKreise btnAnstoss btnEigeneDaten",
         "edKrNummer>edKrName edKrName>edKrStrasse edKrStrasse>edKrPLZ edKrPLZ>edKrOrt edKrOrt>edKrTelefon "
         "edKrTelefon>edKrTelefax edKrTelefax>edKrEMail edKrEMail>edKrInternet edKrInternet>cmbKrVerband "
         "cmbKrVerband>edAlteNr edAlteNr>edNeueNr edNeueNr>stays"},
        {"TStammStart PageControl1 page 7", Folders::Both,
         "edLizName edLizVorname edLizStrasse edLizPLZ edLizOrt edLizTel edLizTelG edLizFax edLizTelMobil "
         "edLizEMail cmbLizVerein cmbLizKreis cmbLizVerband cmbBundesland btnNeu btnSpeichern btnLoeschen "
         "btnDrucken btnEtiketten btnVereinsanschriften btnSpielgemeinschaften btnSperre btnErster btnZurueck "
         "btnWeiter btnLetzter btnUeber btnHilfe btnEnde btnVereine btnSpieler btnSchiri btnPlaetze "
         "btnAdressen btnVerbaende btnKreise btnAnstoss btnEigeneDaten",
         "edLizName>edLizVorname edLizVorname>edLizStrasse edLizStrasse>edLizPLZ edLizPLZ>edLizOrt "
         "edLizOrt>edLizTel edLizTel>edLizTelG edLizTelG>edLizFax edLizFax>edLizTelMobil "
         "edLizTelMobil>edLizEMail edLizEMail>cmbLizVerein cmbLizVerein>cmbLizKreis cmbLizKreis>cmbLizVerband "
         "cmbLizVerband>cmbBundesland cmbBundesland>btnNeu"},
        {"TStammStart PageControl1 page 7 with PnlAenderung", Folders::Both,
         "edLizName edLizVorname edLizStrasse edLizPLZ edLizOrt edLizTel edLizTelG edLizFax edLizTelMobil "
         "edLizEMail cmbLizVerein cmbLizKreis cmbLizVerband cmbBundesland edAlteNr edNeueNr "
         "btnNeueNrSchliessen btnNeu btnSpeichern btnLoeschen btnDrucken btnEtiketten btnVereinsanschriften "
         "btnSpielgemeinschaften btnSperre btnErster btnZurueck btnWeiter btnLetzter btnUeber btnHilfe btnEnde "
         "btnVereine btnSpieler btnSchiri btnPlaetze btnAdressen btnVerbaende btnKreise btnAnstoss "
         "btnEigeneDaten",
         "edLizName>edLizVorname edLizVorname>edLizStrasse edLizStrasse>edLizPLZ edLizPLZ>edLizOrt "
         "edLizOrt>edLizTel edLizTel>edLizTelG edLizTelG>edLizFax edLizFax>edLizTelMobil "
         "edLizTelMobil>edLizEMail edLizEMail>cmbLizVerein cmbLizVerein>cmbLizKreis cmbLizKreis>cmbLizVerband "
         "cmbLizVerband>cmbBundesland cmbBundesland>edAlteNr edAlteNr>edNeueNr edNeueNr>stays"},
        {"TStammStart PageControl1 page 8", Folders::Both,
         "cmbAnstoss edBezeichnung TV1 MV1 TB1 MB1 EditN1 TV2 MV2 TB2 MB2 EditN2 TV3 MV3 TB3 MB3 EditN3 TV4 "
         "MV4 TB4 MB4 EditN4 TV5 MV5 TB5 MB5 EditN5 TV6 MV6 TB6 MB6 EditN6 TV7 MV7 TB7 MB7 EditN7 TV8 MV8 TB8 "
         "MB8 EditN8 btnNeu btnSpeichern btnLoeschen btnDrucken btnEtiketten btnVereinsanschriften "
         "btnSpielgemeinschaften btnSperre btnErster btnZurueck btnWeiter btnLetzter btnUeber btnHilfe btnEnde "
         "btnVereine btnSpieler btnSchiri btnPlaetze btnAdressen btnVerbaende btnKreise btnAnstoss "
         "btnEigeneDaten",
         "edBezeichnung>TV1 TV1>MV1 MV1>TB1 TB1>MB1 MB1>EditN1 EditN1>TV2 TV2>MV2 MV2>TB2 TB2>MB2 MB2>EditN2 "
         "EditN2>TV3 TV3>MV3 MV3>TB3 TB3>MB3 MB3>EditN3 EditN3>TV4 TV4>MV4 MV4>TB4 TB4>MB4 MB4>EditN4 "
         "EditN4>TV5 TV5>MV5 MV5>TB5 TB5>MB5 MB5>EditN5 EditN5>TV6 TV6>MV6 MV6>TB6 TB6>MB6 MB6>EditN6 "
         "EditN6>TV7 TV7>MV7 MV7>TB7 TB7>MB7 MB7>EditN7 EditN7>TV8 TV8>MV8 MV8>TB8 TB8>MB8 MB8>EditN8 "
         "EditN8>btnNeu"},
        {"TStammStart PageControl1 page 8 with PnlAenderung", Folders::Both,
         "cmbAnstoss edBezeichnung TV1 MV1 TB1 MB1 EditN1 TV2 MV2 TB2 MB2 EditN2 TV3 MV3 TB3 MB3 EditN3 TV4 "
         "MV4 TB4 MB4 EditN4 TV5 MV5 TB5 MB5 EditN5 TV6 MV6 TB6 MB6 EditN6 TV7 MV7 TB7 MB7 EditN7 TV8 MV8 TB8 "
         "MB8 EditN8 edAlteNr edNeueNr btnNeueNrSchliessen btnNeu btnSpeichern btnLoeschen btnDrucken "
         "btnEtiketten btnVereinsanschriften btnSpielgemeinschaften btnSperre btnErster btnZurueck btnWeiter "
         "btnLetzter btnUeber btnHilfe btnEnde btnVereine btnSpieler btnSchiri btnPlaetze btnAdressen "
         "btnVerbaende btnKreise btnAnstoss btnEigeneDaten",
         "edBezeichnung>TV1 TV1>MV1 MV1>TB1 TB1>MB1 MB1>EditN1 EditN1>TV2 TV2>MV2 MV2>TB2 TB2>MB2 MB2>EditN2 "
         "EditN2>TV3 TV3>MV3 MV3>TB3 TB3>MB3 MB3>EditN3 EditN3>TV4 TV4>MV4 MV4>TB4 TB4>MB4 MB4>EditN4 "
         "EditN4>TV5 TV5>MV5 MV5>TB5 TB5>MB5 MB5>EditN5 EditN5>TV6 TV6>MV6 MV6>TB6 TB6>MB6 MB6>EditN6 "
         "EditN6>TV7 TV7>MV7 MV7>TB7 TB7>MB7 MB7>EditN7 EditN7>TV8 TV8>MV8 MV8>TB8 TB8>MB8 MB8>EditN8 "
         "EditN8>edAlteNr edAlteNr>edNeueNr edNeueNr>stays"},
        {"TAnredeStamm", Folders::Both,
         "edAnrede rbAllgemein GA btnNeu btnSpeichern btnLoeschen btnHilfe btnEnde",
         "edAnrede>rbAllgemein"},
        {"TBerichtAuswahl", Folders::Empty,
         "cmbStaffel cmbVereine G LstGesperrteSpieler LstGelb btnSpeichern btnHilfe btnEnde",
         "cmbStaffel>cmbVereine cmbVereine>G"},
        {"TBerichtAuswahl", Folders::Data,
         "cmbSpielzeit cmbStaffel cmbVereine G LstGesperrteSpieler LstGelb btnSpeichern btnHilfe btnEnde",
         "cmbSpielzeit>cmbStaffel cmbStaffel>cmbVereine cmbVereine>G"},
        {"TBerichtEinsatz", Folders::Both,
         "cmbSpieltag btnErzeugen btnDrucken btnKopieren btnSpeichern btnBeenden RE",
         "cmbSpieltag>btnErzeugen"},
        {"TErgTabAbzug", Folders::Both,
         "AbzugCombo cmbPunkte cmbTore cmbGegenTore btnAbzugSpeichern btnHilfe btnEnde",
         "AbzugCombo>cmbPunkte cmbPunkte>cmbTore cmbTore>cmbGegenTore cmbGegenTore>btnAbzugSpeichern"},
        {"TErgTabEntwick", Folders::Both,
         "scrChart C1 scrSeite cmbVereine1 chkVerein2 cmbVereine2 clrB1 clrB2 edUeberschrift clrUeb "
         "btnUeberschriftLoeschen cmbSpTagVon cmbSpTagBis chkBalken chkVerlauf cmbVerlaufAusricht clrVStart "
         "clrVEnde cmbLegendeAusricht chkLegendeSichtbar ScrollBar1 btnKopieZwischenablage btnBildSpeichern btnDruck "
         "btnDruckQuer btnHilfe btnEnde",
         "cmbVereine1>cmbVereine2 cmbVereine2>clrB1 edUeberschrift>stays cmbSpTagVon>cmbSpTagBis "
         "cmbSpTagBis>chkBalken cmbVerlaufAusricht>clrVStart cmbLegendeAusricht>ScrollBar1"},
        {"TErgTabEwig", Folders::Empty,
         "edBezeichnung lstStaffelEwig btnNeu btnBearbeiten btnSpeichern btnLoeschen btnHilfe btnEnde "
         "btnTabelleGesamt btnTabelleHeim btnTabelleAuswaerts btnDruck btnDruckenMit",
         "edBezeichnung>lstStaffelEwig"},
        {"TErgTabEwig", Folders::Data,
         "edBezeichnung cmbSpielzeit lstStaffel lstStaffelEwig btnNeu btnBearbeiten btnSpeichern btnLoeschen "
         "btnHilfe btnEnde btnTabelleGesamt btnTabelleHeim btnTabelleAuswaerts btnDruck btnDruckenMit",
         "edBezeichnung>cmbSpielzeit cmbSpielzeit>lstStaffelEwig"},
        {"TErgTabEwig PageControl1 page 1", Folders::Both,
         "G btnNeu btnBearbeiten btnSpeichern btnLoeschen btnHilfe btnEnde btnTabelleGesamt btnTabelleHeim "
         "btnTabelleAuswaerts btnDruck btnDruckenMit",
         ""},
        {"TErgTabLigaStat", Folders::Both,
         "cmbSaison cmbStaffel GMax GHMax GAMax G btnDruck btnEnde",
         "cmbSaison>cmbStaffel cmbStaffel>GMax"},
        {"TErgTabManuell", Folders::Both,
         "btnSpeichern btnEnde",
         ""},
        {"TErgTabRest", Folders::Both,
         "VListe btnAlleUebernehmen btnAlleLoeschen lstAuswahl cmbVon cmbBis btnDruck btnHilfe btnBeenden",
         "cmbVon>cmbBis cmbBis>stays"},
        {"TErgTabSerien", Folders::Both,
         "cmbSaison cmbStaffel cmbVereine OptSort_0 btnDrucken btnHilfe btnEnde",
         "cmbSaison>cmbStaffel cmbStaffel>cmbVereine cmbVereine>OptSort_0"},
        {"TErgTabTab", Folders::Both,
         "SpTagCombo btnEnde btnDrucken btnHilfe btnGesTab btnHeimTab btnAuswTab btnEntwick btnGesamt "
         "btnEwigeTabelle scrTabelle chkFarbe btnErsterSpTag btnSpTagZurueck btnSpTagVor btnLetzterSpTag",
         "SpTagCombo>stays"},
        {"TErgTabVereinStat", Folders::Both,
         "cmbSaison cmbStaffel cmbVereine GTab btnDruck btnEnde",
         "cmbSaison>cmbStaffel cmbStaffel>cmbVereine cmbVereine>GTab"},
        {"TErgTabZusch", Folders::Both,
         "cmbVereine btnDruck btnDruckVerein btnHilfe btnEnde GGes btnVereinHeim GVerein btnGesamt btnHeim "
         "btnAusw",
         "cmbVereine>stays"},
        {"TFunktion", Folders::Both,
         "edFunktion lstFunktion btnNeu btnSpeichern btnLoeschen btnEnde",
         "edFunktion>lstFunktion"},
        {"TNeuerVerein", Folders::Both,
         "edVNr edVName cmbKreis cmbVerband btnSpeichern btnNeu btnEnde",
         "edVNr>edVName edVName>cmbKreis cmbKreis>cmbVerband cmbVerband>btnSpeichern"},
        {"TNeuerVerein with lblGesperrt", Folders::Both,
         "edVNr edVName cmbKreis cmbVerband btnSpeichern btnNeu btnEnde",
         "edVNr>edVName edVName>cmbKreis cmbKreis>cmbVerband cmbVerband>btnSpeichern"},
        {"TPBHeimspiele", Folders::Both,
         "cmbVereine rbHeim rbGesamt btnSpeichern btnSchliessen G",
         "cmbVereine>rbHeim"},
        {"TPBNachholspieltag", Folders::Both,
         "edDatum edDatum/button edDatumBis edDatumBis/button chkVorEins edBezeichnung GS G btnEnde "
         "btnSpeichern btnAllesMark btnLoeschen btnMarkLoesch",
         "edDatum>edDatumBis edDatumBis>edBezeichnung edBezeichnung>GS"},
        {"TPBSREinsatz", Folders::Empty,
         "edDatumVon edDatumVon/button edDatumBis edDatumBis/button G btnSchiri btnHilfe btnEnde",
         "edDatumVon>edDatumBis edDatumBis>G"},
        {"TPBSREinsatz", Folders::Data,
         "cmbSchiri edDatumVon edDatumVon/button edDatumBis edDatumBis/button G btnSchiri btnHilfe btnEnde",
         "cmbSchiri>edDatumVon edDatumVon>edDatumBis edDatumBis>G"},
        {"TPBSREinsatz PageControl1 page 1", Folders::Empty,
         "edDDatumVon edDDatumVon/button edDDatumBis edDDatumBis/button chkAuswahl_0 btnSpielnummer btnSchiri "
         "btnHilfe btnEnde",
         "edDDatumVon>edDDatumBis edDDatumBis>chkAuswahl_0"},
        {"TPBSREinsatz PageControl1 page 1", Folders::Data,
         "edDDatumVon edDDatumVon/button edDDatumBis edDDatumBis/button chkAuswahl_0 cmbVerein btnSpielnummer "
         "btnSchiri btnHilfe btnEnde",
         "edDDatumVon>edDDatumBis edDDatumBis>chkAuswahl_0 cmbVerein>stays"},
        {"TPBSpVerein", Folders::Empty,
         "CmbVerein cmbDatVon cmbDatVon/button cmbDatBis cmbDatBis/button lstAnzeige btnHeim btndruck "
         "btnDruckSchiri btnEnde",
         "CmbVerein>cmbDatVon cmbDatVon>cmbDatBis cmbDatBis>lstAnzeige"},
        {"TPBSpVerein", Folders::Data,
         "cmbSaison cmbStaffel CmbVerein cmbDatVon cmbDatVon/button cmbDatBis cmbDatBis/button lstAnzeige "
         "btnHeim btndruck btnDruckSchiri btnEnde",
         "cmbSaison>cmbStaffel cmbStaffel>CmbVerein CmbVerein>cmbDatVon cmbDatVon>cmbDatBis "
         "cmbDatBis>lstAnzeige"},
        {"TPBTermine", Folders::Both,
         "G btnjahrZurueck btnMonatZurueck btnMonatWeiter btnJahrWeiter C ComboBundesland cmbZeit GA edZeit "
         "btnAnstossUebernehmen chkTermine btnAllesMark btnMarkLoesch btnDatumLoesch btnZeitLoesch "
         "btnAlleTermine btnMarkierteTermine GS",
         "ComboBundesland>cmbZeit cmbZeit>GA edZeit>G"},
        {"TRahmenBerechnung", Folders::Empty,
         "cmbSpielzeit rbExakt cmbSpielplan cmbSchluesselNr G btnHilfe btnEnde",
         "cmbSpielzeit>rbExakt cmbSpielplan>cmbSchluesselNr cmbSchluesselNr>G"},
        {"TRahmenBerechnung", Folders::Data,
         "cmbSpielzeit rbExakt chkSpielplan cmbSpielplan cmbSchluesselNr G btnHilfe btnEnde",
         "cmbSpielzeit>rbExakt cmbSpielplan>cmbSchluesselNr cmbSchluesselNr>G"},
        {"TSGLaden", Folders::Both,
         "btnEnde",
         ""},
        {"TSchlVergleich", Folders::Both,
         "cmbSchluessel G btnHilfe btnEnde",
         "cmbSchluessel>G"},
        {"TSpielerVerein", Folders::Both,
         "cmbKreis RGAnzeige_0 btnDrucken btnSchliessen",
         "cmbKreis>RGAnzeige_0"},
        {"TSpielerinfo", Folders::Both,
         "G btnDrucken btnBeenden",
         ""},
        {"TStammEtikett", Folders::Both,
         "RGDatenbank_0 cmbVerein btnAlle btnAlleMarkieren btnMarkierungLoeschen G edAbsender chkAbsender "
         "chkVereinsname chkEinzel edAnrede edName edStrasse edOrt btnDrucken btnHilfe btnEnde",
         "cmbVerein>btnAlle edAbsender>edAnrede edAnrede>edName edName>edStrasse edStrasse>edOrt "
         "edOrt>stays"},
        {"TVereinswechsel", Folders::Both,
         "cmbSpielzeit cmbSpieler cmbVereinAlt cmbVereinNeu rgSortierung_2 cmbEditSpielzeit cmbEditVereinAlt "
         "cmbEditVereinNeu edPflichtAlt edPflichtAlt/button edPflichtNeu edPflichtNeu/button btnPflichtStamm "
         "edFreundAlt edFreundAlt/button edFreundNeu edFreundNeu/button btnFreundStamm edDatum edDatum/button "
         "G btnSpeichern btnLoeschen btnDrucken btnHilfe btnEnde",
         "cmbSpielzeit>cmbSpieler cmbSpieler>cmbVereinAlt cmbVereinAlt>cmbVereinNeu "
         "cmbVereinNeu>rgSortierung_2 cmbEditSpielzeit>cmbEditVereinAlt cmbEditVereinAlt>cmbEditVereinNeu "
         "cmbEditVereinNeu>edPflichtAlt edPflichtAlt>edPflichtNeu edPflichtNeu>btnPflichtStamm "
         "edFreundAlt>edFreundNeu edFreundNeu>btnFreundStamm edDatum>G"},
        {"TVereinswechsel with lblGesperrt", Folders::Both,
         "cmbSpielzeit cmbSpieler cmbVereinAlt cmbVereinNeu rgSortierung_2 cmbEditSpielzeit cmbEditVereinAlt "
         "cmbEditVereinNeu edPflichtAlt edPflichtAlt/button edPflichtNeu edPflichtNeu/button btnPflichtStamm "
         "edFreundAlt edFreundAlt/button edFreundNeu edFreundNeu/button btnFreundStamm edDatum edDatum/button "
         "G btnSpeichern btnLoeschen btnDrucken btnHilfe btnEnde",
         "cmbSpielzeit>cmbSpieler cmbSpieler>cmbVereinAlt cmbVereinAlt>cmbVereinNeu "
         "cmbVereinNeu>rgSortierung_2 cmbEditSpielzeit>cmbEditVereinAlt cmbEditVereinAlt>cmbEditVereinNeu "
         "cmbEditVereinNeu>edPflichtAlt edPflichtAlt>edPflichtNeu edPflichtNeu>btnPflichtStamm "
         "edFreundAlt>edFreundNeu edFreundNeu>btnFreundStamm edDatum>G"},
        {"TfrmErstellenBearbeiten", Folders::Empty,
         "LstStammVerein btnHilfe btnWeiter btnSchliessen",
         ""},
        {"TfrmErstellenBearbeiten", Folders::Data,
         "cmbSpielzeit cmbLiga LstStammVerein btnHilfe btnWeiter btnSchliessen",
         "cmbSpielzeit>cmbLiga cmbLiga>LstStammVerein"},
        {"TfrmErstellenBearbeiten with PnlVereinVorhanden", Folders::Empty,
         "LstStammVerein edNeuerVName btnVorhandenOK btnNichtUebernehmen btnHilfe btnWeiter btnSchliessen",
         "edNeuerVName>btnVorhandenOK"},
        {"TfrmErstellenBearbeiten with PnlVereinVorhanden", Folders::Data,
         "cmbSpielzeit cmbLiga LstStammVerein edNeuerVName btnVorhandenOK btnNichtUebernehmen btnHilfe "
         "btnWeiter btnSchliessen",
         "cmbSpielzeit>cmbLiga cmbLiga>LstStammVerein edNeuerVName>btnVorhandenOK"},
        {"TfrmPBearbVereinErsetzen", Folders::Both,
         "G GS edVereinNeu btnBeenden",
         "edVereinNeu>stays"},
        {"TKatalogForm", Folders::Both,
         "LstKatalog LstRubrik edNummer Text1 cmbRubrik KostenEuro btnNeu btnSpeichern btnLoesch btnDruck "
         "btnHilfe btnEnde",
         "edNummer>Text1 cmbRubrik>KostenEuro KostenEuro>btnNeu"},
        {"TUrteil1", Folders::Both,
         "cmbSpielzeit cmbStaffel cmbVerein chkAnzeige_0 chkSort_0 LstUrteile btnUrteilOeffnen "
         "btnUrteilDrucken btnDrucken btnUrteilAbbrechen",
         "cmbSpielzeit>cmbStaffel cmbStaffel>cmbVerein cmbVerein>chkAnzeige_0"},
        {"TMeldeImport", Folders::Both,
         "cmbDatei PageControl1 btnEinStell btnVDateiVerschieben btnImportVerz btnArchivVerz btnHilfe "
         "btnBeenden",
         "cmbDatei>PageControl1"},
        {"TMeldeImport PageControl1 page 1", Folders::Both,
         "cmbDatei PageControl1 TSDaten G btnSpeichernStamm btnAutoStamm btnUebName btnUebVorname "
         "btnUebPassnummer btnUebGebDat btnUebSpielBerPflicht btnUebSpielBerFreund btnUebSpielBerSenioren "
         "btnUebSpBerEnde btnUebStrasse btnUebPLZ btnUebOrt btnUebTelefon1 btnUebTelefon2 btnUebTelMobil "
         "btnUebTelefax btnUebEMail btnUebGeschlecht chkGeschlecht btnUebAktiv edAktiv chkPassOK btnUebVerein "
         "cmbVerein btnAllesUebernehmen btnEinStell btnVDateiVerschieben btnImportVerz btnArchivVerz btnHilfe "
         "btnBeenden",
         "cmbDatei>PageControl1 cmbVerein>btnAllesUebernehmen"},
        {"TMeldeImport PageControl1 page 1 with PnlEinstell", Folders::Both,
         "cmbDatei PageControl1 TSDaten chkSpGeschlecht_0 edDatumVon edDatumVon/button edDatumBis "
         "edDatumBis/button btnSpAnzeige SpeedButton1 G btnSpeichernStamm btnAutoStamm btnUebName "
         "btnUebVorname btnUebPassnummer btnUebGebDat btnUebSpielBerPflicht btnUebSpielBerFreund "
         "btnUebSpielBerSenioren btnUebSpBerEnde btnUebStrasse btnUebPLZ btnUebOrt btnUebTelefon1 "
         "btnUebTelefon2 btnUebTelMobil btnUebTelefax btnUebEMail btnUebGeschlecht chkGeschlecht btnUebAktiv "
         "edAktiv chkPassOK btnUebVerein cmbVerein btnAllesUebernehmen btnEinStell btnVDateiVerschieben "
         "btnImportVerz btnArchivVerz btnHilfe btnBeenden",
         "cmbDatei>PageControl1 cmbVerein>btnAllesUebernehmen edDatumVon>edDatumBis "
         "edDatumBis>chkSpGeschlecht_0"},
        {"TMeldeImport PageControl1 page 1 with PnlRueckmeldung", Folders::Both,
         "cmbDatei PageControl1 TSDaten edDateiname edBemerkung edAbsName edAbsMail edEmpfName edEmpfMail "
         "cmbMailEmpf btnMeldungErstellen btnEnde G btnSpeichernStamm btnAutoStamm btnUebName "
         "btnUebVorname btnUebPassnummer btnUebGebDat btnUebSpielBerPflicht btnUebSpielBerFreund "
         "btnUebSpielBerSenioren btnUebSpBerEnde btnUebStrasse btnUebPLZ btnUebOrt btnUebTelefon1 "
         "btnUebTelefon2 btnUebTelMobil btnUebTelefax btnUebEMail btnUebGeschlecht chkGeschlecht btnUebAktiv "
         "edAktiv chkPassOK btnUebVerein cmbVerein btnAllesUebernehmen btnEinStell btnVDateiVerschieben "
         "btnImportVerz btnArchivVerz btnHilfe btnBeenden",
         "cmbDatei>PageControl1 cmbVerein>btnAllesUebernehmen edDateiname>edBemerkung edBemerkung>edAbsName "
         "edAbsName>edAbsMail edAbsMail>edEmpfName edEmpfName>edEmpfMail edEmpfMail>cmbMailEmpf "
         "cmbMailEmpf>btnMeldungErstellen"},
        {"TMeldeImport PageControl1 page 1 with PnlDruck", Folders::Both,
         "cmbDatei PageControl1 TSDaten chkDruck_2 btnStammDruck G btnSpeichernStamm btnAutoStamm "
         "btnUebName btnUebVorname btnUebPassnummer btnUebGebDat btnUebSpielBerPflicht btnUebSpielBerFreund "
         "btnUebSpielBerSenioren btnUebSpBerEnde btnUebStrasse btnUebPLZ btnUebOrt btnUebTelefon1 "
         "btnUebTelefon2 btnUebTelMobil btnUebTelefax btnUebEMail btnUebGeschlecht chkGeschlecht btnUebAktiv "
         "edAktiv chkPassOK btnUebVerein cmbVerein btnAllesUebernehmen btnEinStell btnVDateiVerschieben "
         "btnImportVerz btnArchivVerz btnHilfe btnBeenden",
         "cmbDatei>PageControl1 cmbVerein>btnAllesUebernehmen"},
        {"TMeldeSpEinsatz", Folders::Both,
         "SaisonListe VereinsListe Spielerliste L btnBericht btnHilfe btnEnde",
         "SaisonListe>VereinsListe VereinsListe>Spielerliste Spielerliste>L"},
        {"TMeldeEinsatz", Folders::Both,
         "cmbSpielzeit cmbStaffel cmbVereine btnAltersklasseSpeichern Grid btnDrucken btnMehrfach btnHilfe "
         "btnEnde",
         "cmbSpielzeit>cmbStaffel cmbStaffel>cmbVereine cmbVereine>btnAltersklasseSpeichern"},
        {"TMeldeEinsatz with lblMehrfach", Folders::Both,
         "cmbSpielzeit cmbStaffel cmbVereine btnAltersklasseSpeichern Grid btnDrucken btnMehrfach btnHilfe "
         "btnEnde",
         "cmbSpielzeit>cmbStaffel cmbStaffel>cmbVereine cmbVereine>btnAltersklasseSpeichern"},
        {"TMeldeEinsatz with MPanel", Folders::Both,
         "cmbSpielzeit cmbStaffel cmbVereine btnAltersklasseSpeichern Grid GStaffel GVereine lstReihe "
         "btnAuswertSchliessen btnDrucken btnMehrfach btnHilfe btnEnde",
         "cmbSpielzeit>cmbStaffel cmbStaffel>cmbVereine cmbVereine>btnAltersklasseSpeichern"},
        {"TFPKurz", Folders::Both,
         "SpTagCombo G btnSpeichern btnDruckAuf btnDruckAb btnBeenden",
         "SpTagCombo>G"},
        {"THTMLVorschau", Folders::Both,
         "TB1 WB btnSpeichern btnHilfe btnBeenden",
         ""},
        {"TfrmSRZusatz", Folders::Both,
         "G Memo1 btnSpeichern btnNeu btnLoeschen btnEnde",
         "Memo1>btnSpeichern"},
        {"TTextEinstell", Folders::Both,
         "lstErgebnis btnSuchen btnManuell btnSpeichern btnHilfe btnEnde",
         ""},
        {"TTextEinstell with pnlSuche", Folders::Both,
         "lstErgebnis btnSuchen btnManuell btnSpeichern btnHilfe btnEnde",
         ""},
        {"TTextEntwick", Folders::Both,
         "scrChart C1 scrSeite cmbVereine1 chkVerein2 cmbVereine2 clrB1 clrB2 edUeberschrift clrUeb "
         "btnUeberschriftLoeschen cmbSpTagVon cmbSpTagBis chkBalken chkVerlauf cmbVerlaufAusricht clrVStart "
         "clrVEnde cmbLegendeAusricht chkLegendeSichtbar ScrollBar1 btnGrafikEinfuegen btnKopieZwischenablage "
         "btnBildSpeichern btnDruck btnDruckQuer btnHilfe btnEnde",
         "cmbVereine1>cmbVereine2 cmbVereine2>clrB1 edUeberschrift>stays cmbSpTagVon>cmbSpTagBis "
         "cmbSpTagBis>chkBalken cmbVerlaufAusricht>clrVStart cmbLegendeAusricht>ScrollBar1"},
        {"TFrmExport", Folders::Empty,
         "cmbSaison lstStaffel chkUeberschreiben btnAllesMarkieren btnMarkLoesch btnHilfe btnEnde",
         "cmbSaison>lstStaffel"},
        {"TFrmExport", Folders::Data,
         "cmbSaison lstStaffel chkUeberschreiben btnExport btnAllesMarkieren btnMarkLoesch btnHilfe btnEnde",
         "cmbSaison>lstStaffel"},
    };
    // The table is a function-local static, built once on the first call and kept until the
    // program ends, so the returned reference and pointers into the rows stay valid between calls.
    return table;
}

// Commands without a Tab stop or a key of their own are done by another control of their window.
const std::vector<KeyAlternative>& keyAlternatives()
{
    // A row names the window, the folders, the command's control, the control that does its work,
    // and the key with its effect. The four commands here are absent from the "TStartErgTab" Tab
    // order above, while SpTagCombo stands first in it, so Home, Up, Down and End there cover
    // them. "TErgTabTab" needs no such rows, as its match day buttons are in its Tab order. The
    // spelling differs within the rows (btnErsterSptag, but btnSpTagVor), so copy a control's name
    // exactly.
    static const std::vector<KeyAlternative> table = {
        {"TStartErgTab", Folders::Both, "btnErsterSptag", "SpTagCombo", "Home chooses the first match day"},
        {"TStartErgTab", Folders::Both, "btnSptagZurueck", "SpTagCombo", "Up chooses the match day before"},
        {"TStartErgTab", Folders::Both, "btnSpTagVor", "SpTagCombo", "Down chooses the next match day"},
        {"TStartErgTab", Folders::Both, "btnLetzterSpTag", "SpTagCombo", "End chooses the last match day"},
    };
    return table;
}

} // namespace vnx::test
