// The library's own resources, as the controls load them from the library
// instance (an application may load them too, from
// GetModuleHandle("KVLB16")). The resource script includes this header, so
// the numbers are written once.
//
// Bitmaps named by text rather than number (each 16 colours; green
// 0x00FF00 is the transparent colour the buttons use):
//   HR1-HR4  13 x 13  radio button: off, pressed, on, on pressed
//   HC1-HC6  13 x 13  check box: off, off pressed, on, on pressed,
//                     indeterminate, indeterminate pressed
//   RB1-RB4  13 x 13  the same radio states in the sunken 3-D look
//   CB1-CB6  13 x 13  the same check states in the sunken 3-D look
//   OK1, OK2     28 x 27  "accept" glyph, normal and pressed
//   CAN1, CAN2   24 x 27  "cancel" glyph, normal and pressed
//   HLP1, HLP2   19 x 31  "help" glyph, normal and pressed
//   OK, CANCEL   10 x 10  small accept and cancel glyphs (the grid's edit bar)
//   CLR          12 x 12  "clear" glyph
//   GPUSH        21 x 12  a small raised push button face
#pragma once

// ---- The grid's edit bar (dialog template) -----------------------------------------
#define IDD_HGRIDEDITBAR 4103
#define IDC_HGEB_COLNAME 4185    // STATIC: name of the current column
#define IDC_HGEB_EDITPLACE 4186  // hidden frame: where the editor goes
#define IDC_HGEB_RECNO 4187      // STATIC: record number of the current row
#define IDC_HGEB_READONLY 4158   // hidden, disabled HEdit_SS
// The OK and Cancel buttons have the ids IDOK (1) and IDCANCEL (2).

// ---- Button defaults (string table) -------------------------------------------------
#define IDS_HB_RADIOPICS 1250    // "HR1:HR2:HR3:HR2"
#define IDS_HB_CHECKPICS 1251    // "HC1:HC2:HC3:HC4"
#define IDS_HB_3STATEPICS 1252   // "HC1:HC2:HC3:HC4:HC5:HC6"
#define IDS_HB_BOXPREFIX 1253    // "333;" (radio and three-state buttons)
#define IDS_HB_PUSHPREFIX 1254   // "441;"
#define IDS_HB_PUSHTEXT 1255     // "HBPush"
#define IDS_HB_RADIOTEXT 1257    // "HBRadio"
#define IDS_HB_CHECKTEXT 1258    // "HBCheck"
#define IDS_HB_3STATETEXT 1259   // "HB3State"
#define IDS_HB_CHECKPREFIX 1262  // "333w;"

// ---- Numbered bitmaps ---------------------------------------------------------------
// Each set is: the base id, + 1 for screens wider than 1000 pixels, + 2 for
// the disabled (dithered grey) form.
#define IDB_HCOMBDROP 2002     // combo drop button arrow: 7 x 9, large 9 x 12
#define IDB_HSPINUP 7110       // spin up arrow: 5 x 3, large 7 x 4
#define IDB_HSPINDOWN 7210     // spin down arrow: 5 x 3, large 7 x 4
#define IDB_HARROW_LARGE 1     // offset of the large form
#define IDB_HARROW_DISABLED 2  // offset of the disabled form

// ---- Cursors and icon ---------------------------------------------------------------
#define IDCUR_HGRID 4301          // the grid's class cursor: over the cells
#define IDCUR_HGRID_ROWSIZE 4302  // sizing rows
#define IDCUR_HGRID_COLSIZE 4303  // sizing columns
#define IDCUR_HGRID_COLMOVE 4304  // moving columns
#define IDCUR_HSPIN_BAR 4401      // over the spin's bar
#define IDCUR_HSPIN_UP 4402       // dragging above the field
#define IDCUR_HSPIN_HOLD 4403     // dragging within the field's height
#define IDCUR_HSPIN_DOWN 4404     // dragging below the field
#define IDI_HGRID 3000            // the grid's class icon
