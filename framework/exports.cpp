// The module KVLB16: its export table by name and ordinal, its start routine
// (LIBMAIN) and exit procedure (WEP), registered with the platform when the
// shared object is loaded, so that LoadLibrary("KVLB16") finds it.
//
// kInterface lists every export of the library's interface, grouped by
// family. A family whose code is not built yet has its rows with a null
// procedure: those names and ordinals are absent from the module (GetProcAddress
// answers NULL) until the family lands and puts its function in its row.
#include <iterator>
#include <vector>

#include "kvlb16/kvlb16.h"
#include "win16/detail/module.h"

namespace kvlb16 {
namespace {

template <typename F>
FARPROC Proc(F* function) {
    return reinterpret_cast<FARPROC>(function);
}

// ___EXPORTEDSTUB: a name reserved in C++, so only reachable as an export.
int ExportedStub() {
    return 0;
}

struct InterfaceRow {
    const char* name;  // exported name
    WORD ordinal;      // its ordinal
    FARPROC proc;      // the function; null while it is not built
};

const InterfaceRow kInterface[] = {
    {"WEP", 1, Proc(WEP)},
    {"___EXPORTEDSTUB", 177, Proc(ExportedStub)},
    // Type pairs and typed-value dispatch
    {"DATACOMP", 166, Proc(DATACOMP)},
    {"DATACOPY", 176, Proc(DATACOPY)},
    {"FORMATDATA", 120, Proc(FORMATDATA)},
    {"GETCOMPPROC", 28, Proc(GETCOMPPROC)},
    {"GETDATASIZE", 102, Proc(GETDATASIZE)},
    {"GETDATATYPES", 115, Proc(GETDATATYPES)},
    {"PARSEDATA", 119, Proc(PARSEDATA)},
    {"VALIDCLASS", 83, Proc(VALIDCLASS)},
    {"VALIDTYPE", 84, Proc(VALIDTYPE)},
    // International settings
    {"GETINTLSETTINGS", 2, Proc(GETINTLSETTINGS)},
    {"KVGETINTLINFO", 283, Proc(KVGETINTLINFO)},
    {"SETDATESEP", 110, Proc(SETDATESEP)},
    {"SETDECIMALSEP", 112, Proc(SETDECIMALSEP)},
    {"SETDEFDATEFORMAT", 108, Proc(SETDEFDATEFORMAT)},
    {"SETDEFTIMEFORMAT", 109, Proc(SETDEFTIMEFORMAT)},
    {"SETTHOUSANDSSEP", 113, Proc(SETTHOUSANDSSEP)},
    {"SETTIMESEP", 111, Proc(SETTIMESEP)},
    // Numbers
    {"DATATODOUBLE", 281, Proc(DATATODOUBLE)},
    {"DOUBLETODATA", 280, Proc(DOUBLETODATA)},
    {"DOUBLETONUM", 104, Proc(DOUBLETONUM)},
    {"DOUBLETOSTRING", 223, Proc(DOUBLETOSTRING)},
    {"NUMTODOUBLE", 103, Proc(NUMTODOUBLE)},
    {"STRINGTODOUBLE", 262, Proc(STRINGTODOUBLE)},
    // Money
    {"INVERTMONEY", 163, Proc(INVERTMONEY)},
    {"MONEYTOSTRING", 185, Proc(MONEYTOSTRING)},
    {"STRINGTOMONEY", 288, Proc(STRINGTOMONEY)},
    // Dates and times
    {"DATATODATETIME", 117, Proc(DATATODATETIME)},
    {"DATETIMETODATA", 116, Proc(DATETIMETODATA)},
    {"DATETIMETOSTRING", 186, Proc(DATETIMETOSTRING)},
    {"DATETOJUL", 180, Proc(DATETOJUL)},
    {"HMSFTOMSEC", 299, Proc(HMSFTOMSEC)},
    {"JULTODATE", 167, Proc(JULTODATE)},
    {"MSECTOHMSF", 172, Proc(MSECTOHMSF)},
    {"STRINGTODATETIME", 142, Proc(STRINGTODATETIME)},
    {"VALIDDATE", 267, Proc(VALIDDATE)},
    {"VALIDTIME", 268, Proc(VALIDTIME)},
    // Booleans and masks
    {"BOOLTOSTRING", 222, Proc(BOOLTOSTRING)},
    {"ISBOOLTRUE", 297, Proc(ISBOOLTRUE)},
    {"MASKTOSTRING", 272, Proc(MASKTOSTRING)},
    {"SETBOOL", 170, Proc(SETBOOL)},
    {"STRINGTOBOOL", 12, Proc(STRINGTOBOOL)},
    // Keystroke editing of typed text
    {"DELETEATMCHAR", 304, Proc(DELETEATMCHAR)},
    {"DELETECHAR", 162, Proc(DELETECHAR)},
    {"DELETENUMBERCHAR", 10, Proc(DELETENUMBERCHAR)},
    {"DELETESCIENTIFICCHAR", 314, Proc(DELETESCIENTIFICCHAR)},
    {"GETOVERWRITEMODE", 132, Proc(GETOVERWRITEMODE)},
    {"HANDLEATMCHAR", 155, Proc(HANDLEATMCHAR)},
    {"HANDLECHAR", 190, Proc(HANDLECHAR)},
    {"HANDLEDATETIMECHAR", 159, Proc(HANDLEDATETIMECHAR)},
    {"HANDLENUMBERCHAR", 310, Proc(HANDLENUMBERCHAR)},
    {"HANDLESCIENTIFICCHAR", 311, Proc(HANDLESCIENTIFICCHAR)},
    {"SETOVERWRITEMODE", 4, Proc(SETOVERWRITEMODE)},
    // Format colours
    {"GETFORMATCOLORS", 306, Proc(GETFORMATCOLORS)},
    {"STRINGTOCOLOR", 86, Proc(STRINGTOCOLOR)},
    // Keystroke editing of dates, times, masks and booleans
    {"DELETEMASKCHAR", 137, Proc(DELETEMASKCHAR)},
    {"HANDLEBOOLCHAR", 298, Proc(HANDLEBOOLCHAR)},
    {"HANDLEMASKCHAR", 13, Proc(HANDLEMASKCHAR)},
    // Heap and string helpers
    {"ASSERTFAILEDLINE", 221, Proc(ASSERTFAILEDLINE)},
    {"HMALLOC", 6, Proc(HMALLOC)},
    {"HMFREE", 8, Proc(HMFREE)},
    {"HMREALLOC", 7, Proc(HMREALLOC)},
    {"HMSIZE", 315, Proc(HMSIZE)},
    {"HSTRCDUP", 157, Proc(HSTRCDUP)},
    {"HSTRDUP", 187, Proc(HSTRDUP)},
    {"HSTRDUP2", 188, Proc(HSTRDUP2)},
    {"STRINGPARSE", 85, Proc(STRINGPARSE)},
    {"UNSTRINGPARSE", 175, Proc(UNSTRINGPARSE)},
    {"_FSTRCINS", 156, Proc(_FSTRCINS)},
    {"_FSTRNZCPY", 106, Proc(_FSTRNZCPY)},
    {"_WRITEDEBUG", 269, Proc(_WRITEDEBUG)},
    // Linked lists
    {"HLLISTADD", 129, nullptr},
    {"HLLISTAPPEND", 69, nullptr},
    {"HLLISTCOMPARE", 301, nullptr},
    {"HLLISTCOPY", 124, nullptr},
    {"HLLISTCREATE", 127, nullptr},
    {"HLLISTDESTROY", 128, nullptr},
    {"HLLISTDUP", 93, nullptr},
    {"HLLISTEMPTY", 89, nullptr},
    {"HLLISTFIND", 87, nullptr},
    {"HLLISTFINDNEXT", 164, nullptr},
    {"HLLISTGETITEM", 88, nullptr},
    {"HLLISTINSERT", 131, nullptr},
    {"HLLISTMOVELINK", 309, nullptr},
    {"HLLISTREMOVE", 90, nullptr},
    // Growable arrays
    {"HAEMPTY", 229, nullptr},
    {"HAFREE", 230, nullptr},
    {"HAGET", 231, nullptr},
    {"HAGETPTR", 232, nullptr},
    {"HAGETPTREX", 307, nullptr},
    {"HAINIT", 233, nullptr},
    {"HAINSERT", 234, nullptr},
    {"HANEW", 236, nullptr},
    {"HAPOP", 237, nullptr},
    {"HAPOPREF", 238, nullptr},
    {"HAPUSH", 239, nullptr},
    {"HAREMOVE", 240, nullptr},
    {"HASET", 241, nullptr},
    {"HASETSIZE", 173, nullptr},
    // Code/data lists
    {"HDLCREATE", 192, nullptr},
    {"HDLDELETEITEM", 199, nullptr},
    {"HDLDESTROY", 195, nullptr},
    {"HDLEMPTY", 196, nullptr},
    {"HDLFINDCODE", 201, nullptr},
    {"HDLFINDDATA", 200, nullptr},
    {"HDLFORMATITEM", 211, nullptr},
    {"HDLGETCODE", 204, nullptr},
    {"HDLGETCODEPTR", 205, nullptr},
    {"HDLGETCODESIZE", 210, nullptr},
    {"HDLGETDATA", 202, nullptr},
    {"HDLGETDATAPTR", 203, nullptr},
    {"HDLGETDATASIZE", 209, nullptr},
    {"HDLGETFORMAT", 207, nullptr},
    {"HDLINIT", 197, nullptr},
    {"HDLINSERTITEM", 198, nullptr},
    {"HDLLOAD", 193, nullptr},
    {"HDLSAVE", 194, nullptr},
    {"HDLSETCODE", 206, nullptr},
    {"HDLSETFORMAT", 208, nullptr},
    // Streams
    {"SCLOSE", 248, nullptr},
    {"SCLOSEFILE", 182, nullptr},
    {"SCLOSEMEM", 158, nullptr},
    {"SCLOSERES", 160, nullptr},
    {"SDUPMEM", 249, nullptr},
    {"SEMPTY", 250, nullptr},
    {"SGETPTR", 252, nullptr},
    {"SGETSIZE", 305, nullptr},
    {"SLOCATEFILE", 251, nullptr},
    {"SNEWFILE", 253, nullptr},
    {"SNEWMEM", 254, nullptr},
    {"SOPENFILE", 255, nullptr},
    {"SOPENRES", 256, nullptr},
    {"SREAD", 257, nullptr},
    {"SREADFILE", 183, nullptr},
    {"SREADMEM", 312, nullptr},
    {"SREADRES", 308, nullptr},
    {"SREADSTREAM", 258, nullptr},
    {"SREADSTRING", 259, nullptr},
    {"SSEEK", 260, nullptr},
    {"SSEEKMEM", 218, nullptr},
    {"SSEEKREL", 261, nullptr},
    {"SSEEKRELMEM", 174, nullptr},
    {"SWRITE", 263, nullptr},
    {"SWRITEFILE", 130, nullptr},
    {"SWRITEMEM", 161, nullptr},
    {"SWRITESTREAM", 264, nullptr},
    {"SWRITESTRING", 265, nullptr},
    // Start-up and control framework
    {"GETHELPNAME", 81, Proc(GETHELPNAME)},
    {"GETPARENTMOD", 226, Proc(GETPARENTMOD)},
    {"HANDLEMSG", 235, Proc(HANDLEMSG)},
    {"HBUTTWND", 14, Proc(HBUTTWND)},
    {"HCOMBWND", 16, Proc(HCOMBWND)},
    {"HEDITWND", 27, Proc(HEDITWND)},
    {"HGRIDWND", 29, Proc(HGRIDWND)},
    {"HLISTWND", 44, Proc(HLISTWND)},
    {"HSTATWND", 71, Proc(HSTATWND)},
    {"HTABSWND", 285, Proc(HTABSWND)},
    {"HTOOLWND", 72, Proc(HTOOLWND)},
    {"HSPINWND", 278, Proc(HSPINWND)},
    {"HUPDATEWINDOW", 165, Proc(HUPDATEWINDOW)},
    {"INDESIGNER", 286, Proc(INDESIGNER)},
    {"ISSTDMESSAGE", 145, Proc(ISSTDMESSAGE)},
    {"KELVANEEXIT", 295, Proc(KELVANEEXIT)},
    {"KELVANEINIT", 75, Proc(KELVANEINIT)},
    {"LIBMAIN", 146, Proc(LIBMAIN)},
    {"NOTIFY", 270, Proc(NOTIFY)},
    {"NOTIFYPARENT", 184, Proc(NOTIFYPARENT)},
    {"REGISTERCONTROL", 247, Proc(REGISTERCONTROL)},
    {"REGISTERDESIGNER", 287, Proc(REGISTERDESIGNER)},
    {"SETDEBUGFLAGS", 296, Proc(SETDEBUGFLAGS)},
    {"SUBCLASSKV", 135, Proc(SUBCLASSKV)},
    // Drawing helpers
    {"DRAW3DBORDER", 148, Proc(DRAW3DBORDER)},
    {"DRAWPUSHBUTTON", 149, Proc(DRAWPUSHBUTTON)},
    {"HNCPAINT", 244, Proc(HNCPAINT)},
    {"MASKBLT", 54, Proc(MASKBLT)},
    {"RECT3D", 302, Proc(RECT3D)},
    // Pictures
    {"FREEPIC", 228, nullptr},
    {"GETPICDIMENSIONS", 227, nullptr},
    {"LOADPIC", 245, nullptr},
    {"PAINTPIC", 246, nullptr},
    // Edit field: record, configuration and value
    {"BOUNDMINMAX", 282, nullptr},
    {"HEDITSETDATA", 242, nullptr},
    {"HEFINDMINMAXINFO", 279, nullptr},
    {"HEPARSEWINTEXT", 243, nullptr},
    // Edit field: input
    {"HEDITMSGHANDLER", 139, nullptr},
    // Static text
    {"HSTATMSGHANDLER", 143, nullptr},
    // Buttons
    {"HBDRAWTEXT", 294, nullptr},
    {"HBUTTMSGHANDLER", 138, nullptr},
    {"LOADDEFTYPETEXT", 82, nullptr},
    // List items
    {"HLADDITEM", 48, nullptr},
    {"HLADDITEMEX", 49, nullptr},
    {"HLADDITEMS", 46, nullptr},
    {"HLADDITEMSEX", 47, nullptr},
    {"HLDELETEITEM", 62, nullptr},
    {"HLDELETEITEMS", 55, nullptr},
    {"HLEMPTYLIST", 45, nullptr},
    {"HLFINDCODE", 59, nullptr},
    {"HLFINDDATA", 58, nullptr},
    {"HLGETCODE", 61, nullptr},
    {"HLGETDATA", 60, nullptr},
    {"HLGETITEMS", 57, nullptr},
    {"HLGETLIST", 214, nullptr},
    {"HLINSERTITEM", 52, nullptr},
    {"HLINSERTITEMEX", 53, nullptr},
    {"HLINSERTITEMS", 50, nullptr},
    {"HLINSERTITEMSEX", 51, nullptr},
    {"HLINSERTSTRINGEX", 118, nullptr},
    {"HLISSELECTED", 66, nullptr},
    {"HLSELECTCODE", 65, nullptr},
    {"HLSELECTDATA", 64, nullptr},
    {"HLSELECTITEM", 63, nullptr},
    {"HLSELECTITEMS", 56, nullptr},
    {"HLSETCODE", 70, nullptr},
    {"HLSETCODELINK", 68, nullptr},
    {"HLSETDATALINK", 67, nullptr},
    {"HLSETLIST", 212, nullptr},
    // Combo box and drop-down list
    {"GETDROPHEIGHT", 114, nullptr},
    {"HCADDITEMEX", 19, nullptr},
    {"HCADDITEMS", 20, nullptr},
    {"HCADDITEMSEX", 21, nullptr},
    {"HCDELETEITEMS", 22, nullptr},
    {"HCFILTER", 216, nullptr},
    {"HCGETITEMS", 23, nullptr},
    {"HCGETLIST", 215, nullptr},
    {"HCINSERTITEMEX", 24, nullptr},
    {"HCINSERTITEMS", 25, nullptr},
    {"HCINSERTITEMSEX", 26, nullptr},
    {"HCINSERTSTRINGEX", 121, nullptr},
    {"HCOMBMSGHANDLER", 141, nullptr},
    {"HCSETLIST", 213, nullptr},
    {"HDROPWND", 17, Proc(HDROPWND)},
    {"MOUSEHOOKPROC", 18, nullptr},
    // List window
    {"HLISTMSGHANDLER", 140, nullptr},
    // Grid data model
    {"GETSTASHED", 39, nullptr},
    {"HGADDFLD", 313, nullptr},
    {"HGCREATEFLDMAP", 107, nullptr},
    {"HGCREATESTASH", 42, nullptr},
    {"HGDELETEFLD", 181, nullptr},
    {"HGFIELDCREATE", 30, nullptr},
    {"HGFIELDDESTROY", 31, nullptr},
    {"HGFIXOFFSETS", 101, nullptr},
    {"HGFLDCOMPARE", 225, nullptr},
    {"HGFLDDUP", 98, nullptr},
    {"HGGETCELLDATA", 32, nullptr},
    {"HGGETCELLTEXT", 34, nullptr},
    {"HGGETFLDSTASH", 35, nullptr},
    {"HGGETSTASH", 37, nullptr},
    {"HGINSERTFLD", 38, nullptr},
    {"HGMOVECOL", 303, nullptr},
    {"HGOFFSETPTR", 105, nullptr},
    {"HGRIDCHANGED", 133, nullptr},
    {"HGRIDCOPY", 96, nullptr},
    {"HGRIDCREATE", 91, nullptr},
    {"HGRIDDESTROY", 92, nullptr},
    {"HGRIDDUP", 97, nullptr},
    {"HGRIDEMPTY", 94, nullptr},
    {"HGSETCELLDATA", 33, nullptr},
    {"HGSETCELLSTRING", 43, nullptr},
    {"HGSETCELLTEXT", 122, nullptr},
    {"HGSTASHFLD", 36, nullptr},
    {"ISCELLNULL", 273, nullptr},
    {"REMOVESTASHED", 40, nullptr},
    {"STASHGRID", 41, nullptr},
    // Saved grids
    {"HGLOAD", 126, nullptr},
    {"HGRIDLOAD", 95, nullptr},
    {"HGRIDRESLOAD", 11, nullptr},
    {"HGSAVE", 125, nullptr},
    {"MYFILEREAD", 224, nullptr},
    {"MYMEMREAD", 179, nullptr},
    // Grid window
    {"HGFILTERHTOOL", 171, nullptr},
    {"HGRIDINVALIDATECELL", 100, nullptr},
    {"HGRIDINVALIDATERANGE", 99, nullptr},
    {"HGRIDMSGHANDLER", 144, nullptr},
    {"HGRIDSCALE", 134, nullptr},
    // Grid in-place editing
    {"HGFILTERHBUTT", 147, nullptr},
    {"HGFILTERHCOMB", 153, nullptr},
    {"HGFILTERHDROP", 168, nullptr},
    {"HGFILTERHEDIT", 191, nullptr},
    {"HGFILTERHLIST", 169, nullptr},
    // Tab strip
    {"HADRAWTEXT", 293, nullptr},
    {"HTABSLOAD", 220, nullptr},
    {"HTABSMSGHANDLER", 217, nullptr},
    {"HTABSSAVE", 219, nullptr},
    // Toolbar
    {"HTOOLCREATE", 73, nullptr},
    {"HTOOLMSGHANDLER", 316, nullptr},
    {"HTOOLUPDATE", 74, nullptr},
    {"SETCHILDFONT", 154, nullptr},
    // Spin control
    {"HSPINMSGHANDLER", 271, nullptr},
    // Dialogs inside windows
    {"CLEARDIALOG", 5, Proc(CLEARDIALOG)},
    {"CREATEDIALOGINWIN", 3, Proc(CREATEDIALOGINWIN)},
    {"CREATEDLGINFO", 150, Proc(CREATEDLGINFO)},
    {"DEMODLG", 292, Proc(DEMODLG)},
    {"ENUMDESTROYWINDOW", 189, Proc(ENUMDESTROYWINDOW)},
    {"FREEDLGINFO", 151, Proc(FREEDLGINFO)},
    {"GETBASEUNITS", 123, Proc(GETBASEUNITS)},
    {"GETDLGINFO", 152, Proc(GETDLGINFO)},
    {"ISMNEMONIC", 290, Proc(ISMNEMONIC)},
    {"ISTABDLGMESSAGE", 284, Proc(ISTABDLGMESSAGE)},
    // Window geometry and drag-scroll helpers
    {"CENTERABOUTCURSOR", 178, Proc(CENTERABOUTCURSOR)},
    {"CENTERWINDOW", 78, Proc(CENTERWINDOW)},
    {"CLIPSIBLINGS", 136, Proc(CLIPSIBLINGS)},
    {"CLIPSIBS", 291, Proc(CLIPSIBS)},
    {"GETWINDOWSVERSION", 15, Proc(GETWINDOWSVERSION)},
    {"MULTILINEEXTENT", 300, Proc(MULTILINEEXTENT)},
    {"PUTRECTONSCREEN", 9, Proc(PUTRECTONSCREEN)},
    {"RCTOS", 77, Proc(RCTOS)},
    {"RSTOC", 76, Proc(RSTOC)},
    {"TIMEDSCROLL", 266, Proc(TIMEDSCROLL)},
    {"WINDOWHEIGHT", 79, Proc(WINDOWHEIGHT)},
    {"WINDOWWIDTH", 80, Proc(WINDOWWIDTH)},
};
static_assert(std::size(kInterface) == 311, "the library exports 311 functions");

// The rows that have a function, in the platform's form.
std::vector<win16::ModuleExport> BuiltExports() {
    std::vector<win16::ModuleExport> exports;
    for (const InterfaceRow& row : kInterface) {
        if (row.proc)
            exports.push_back({row.name, row.ordinal, row.proc});
    }
    return exports;
}

// The data segment's local heap in the 16-bit library; LIBMAIN unlocks the
// segment when there is one.
constexpr WORD kLocalHeapSize = 1024;

const std::vector<win16::ModuleExport> kExports = BuiltExports();
const win16::ModuleDefinition kModule = {"KVLB16", kExports.data(), kExports.size(), LIBMAIN,
                                         WEP,      kLocalHeapSize};
const win16::ModuleRegistration kRegistration(kModule);

}  // namespace
}  // namespace kvlb16
