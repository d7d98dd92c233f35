// The module's export table: every export that is built can be found by
// name and by ordinal, both giving the function itself, and nothing else is
// exported. The list below is the library's present interface; a family that
// lands adds its exports here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/framework_fixture.h"

namespace {

using kvtest::FrameworkTest;

class Exports : public FrameworkTest {};

template <typename F>
FARPROC Proc(F* function) {
    return reinterpret_cast<FARPROC>(function);
}

struct Export {
    const char* name;
    WORD ordinal;
    FARPROC proc;  // null: compared by calling it instead (___EXPORTEDSTUB)
};

const Export kPresent[] = {
    {"WEP", 1, Proc(WEP)},
    {"___EXPORTEDSTUB", 177, nullptr},
    {"DATACOMP", 166, Proc(DATACOMP)},
    {"DATACOPY", 176, Proc(DATACOPY)},
    {"FORMATDATA", 120, Proc(FORMATDATA)},
    {"GETCOMPPROC", 28, Proc(GETCOMPPROC)},
    {"GETDATASIZE", 102, Proc(GETDATASIZE)},
    {"GETDATATYPES", 115, Proc(GETDATATYPES)},
    {"PARSEDATA", 119, Proc(PARSEDATA)},
    {"VALIDCLASS", 83, Proc(VALIDCLASS)},
    {"VALIDTYPE", 84, Proc(VALIDTYPE)},
    {"GETINTLSETTINGS", 2, Proc(GETINTLSETTINGS)},
    {"KVGETINTLINFO", 283, Proc(KVGETINTLINFO)},
    {"SETDATESEP", 110, Proc(SETDATESEP)},
    {"SETDECIMALSEP", 112, Proc(SETDECIMALSEP)},
    {"SETDEFDATEFORMAT", 108, Proc(SETDEFDATEFORMAT)},
    {"SETDEFTIMEFORMAT", 109, Proc(SETDEFTIMEFORMAT)},
    {"SETTHOUSANDSSEP", 113, Proc(SETTHOUSANDSSEP)},
    {"SETTIMESEP", 111, Proc(SETTIMESEP)},
    {"DATATODOUBLE", 281, Proc(DATATODOUBLE)},
    {"DOUBLETODATA", 280, Proc(DOUBLETODATA)},
    {"DOUBLETONUM", 104, Proc(DOUBLETONUM)},
    {"DOUBLETOSTRING", 223, Proc(DOUBLETOSTRING)},
    {"NUMTODOUBLE", 103, Proc(NUMTODOUBLE)},
    {"STRINGTODOUBLE", 262, Proc(STRINGTODOUBLE)},
    {"INVERTMONEY", 163, Proc(INVERTMONEY)},
    {"MONEYTOSTRING", 185, Proc(MONEYTOSTRING)},
    {"STRINGTOMONEY", 288, Proc(STRINGTOMONEY)},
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
    {"BOOLTOSTRING", 222, Proc(BOOLTOSTRING)},
    {"ISBOOLTRUE", 297, Proc(ISBOOLTRUE)},
    {"MASKTOSTRING", 272, Proc(MASKTOSTRING)},
    {"SETBOOL", 170, Proc(SETBOOL)},
    {"STRINGTOBOOL", 12, Proc(STRINGTOBOOL)},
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
    {"DELETEMASKCHAR", 137, Proc(DELETEMASKCHAR)},
    {"HANDLEBOOLCHAR", 298, Proc(HANDLEBOOLCHAR)},
    {"HANDLEMASKCHAR", 13, Proc(HANDLEMASKCHAR)},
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
    {"GETHELPNAME", 81, Proc(GETHELPNAME)},
    {"GETPARENTMOD", 226, Proc(GETPARENTMOD)},
    {"HUPDATEWINDOW", 165, Proc(HUPDATEWINDOW)},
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
    {"HDROPWND", 17, Proc(HDROPWND)},
    {"GETFORMATCOLORS", 306, Proc(GETFORMATCOLORS)},
    {"STRINGTOCOLOR", 86, Proc(STRINGTOCOLOR)},
    {"DRAW3DBORDER", 148, Proc(DRAW3DBORDER)},
    {"DRAWPUSHBUTTON", 149, Proc(DRAWPUSHBUTTON)},
    {"HNCPAINT", 244, Proc(HNCPAINT)},
    {"MASKBLT", 54, Proc(MASKBLT)},
    {"RECT3D", 302, Proc(RECT3D)},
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

TEST_F(Exports, PresentByNameAndOrdinal) {
    for (const Export& e : kPresent) {
        SCOPED_TRACE(e.name);
        FARPROC by_name = GetProcAddress(Library(), e.name);
        FARPROC by_ordinal = GetProcAddress(Library(), MAKEINTRESOURCE(e.ordinal));
        ASSERT_NE(by_name, nullptr);
        EXPECT_EQ(by_ordinal, by_name);
        if (e.proc) {
            EXPECT_EQ(by_name, e.proc);
        }
    }
    auto stub = reinterpret_cast<int (*)()>(GetProcAddress(Library(), MAKEINTRESOURCE(177)));
    ASSERT_NE(stub, nullptr);
    EXPECT_EQ(stub(), 0);
}

// Every other ordinal is absent: the families not built yet export nothing.
TEST_F(Exports, NothingElseIsExported) {
    std::set<WORD> present;
    for (const Export& e : kPresent)
        present.insert(e.ordinal);
    EXPECT_EQ(present.size(), std::size(kPresent)) << "an ordinal listed twice";
    for (int ordinal = 1; ordinal <= 400; ++ordinal) {
        FARPROC p = GetProcAddress(Library(), MAKEINTRESOURCE(ordinal));
        EXPECT_EQ(p != nullptr, present.count(static_cast<WORD>(ordinal)) == 1) << ordinal;
    }
    for (const char* absent :
         {"HBUTTMSGHANDLER", "HEDITMSGHANDLER", "HLLISTADD", "SOPENFILE", "HGRIDCREATE"}) {
        EXPECT_EQ(GetProcAddress(Library(), absent), nullptr) << absent;
    }
}

}  // namespace
