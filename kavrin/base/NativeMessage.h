#pragma once

#include <QtGlobal>
#include <QWindow>

namespace Kavrin {

// One window message as the system delivers it to a window procedure; the
// layout of the start of the system's own message record.
struct NativeMessage
{
    WId hwnd = 0;
    quint32 message = 0;
    quintptr wParam = 0;
    qintptr lParam = 0;
};

// What WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED point to in lParam.
struct NativeWindowPos
{
    WId hwnd = 0;
    WId insertAfter = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    quint32 flags = 0;
};

// The system's rectangle record: right and bottom lie one past the last pixel.
struct NativeRect
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
};

// The system's numbers for the messages, codes and flags the frame's native
// back-ends use, written out here so that no system header is needed.
namespace Native {

// Window messages.
constexpr quint32 WM_MOVE = 0x0003;
constexpr quint32 WM_SETTEXT = 0x000C;
constexpr quint32 WM_PAINT = 0x000F;
constexpr quint32 WM_CLOSE = 0x0010;
constexpr quint32 WM_ERASEBKGND = 0x0014;
constexpr quint32 WM_SHOWWINDOW = 0x0018;
constexpr quint32 WM_SETTINGCHANGE = 0x001A;
constexpr quint32 WM_SETCURSOR = 0x0020;
constexpr quint32 WM_MOUSEACTIVATE = 0x0021;
constexpr quint32 WM_WINDOWPOSCHANGING = 0x0046;
constexpr quint32 WM_WINDOWPOSCHANGED = 0x0047;
constexpr quint32 WM_STYLECHANGING = 0x007C;
constexpr quint32 WM_STYLECHANGED = 0x007D;
constexpr quint32 WM_NCCREATE = 0x0081;
constexpr quint32 WM_NCDESTROY = 0x0082;
constexpr quint32 WM_NCCALCSIZE = 0x0083;
constexpr quint32 WM_NCHITTEST = 0x0084;
constexpr quint32 WM_NCPAINT = 0x0085;
constexpr quint32 WM_NCACTIVATE = 0x0086;
constexpr quint32 WM_NCMOUSEMOVE = 0x00A0;
constexpr quint32 WM_NCLBUTTONDOWN = 0x00A1;
constexpr quint32 WM_SYSKEYDOWN = 0x0104;
constexpr quint32 WM_SYSCOMMAND = 0x0112;
constexpr quint32 WM_LBUTTONDOWN = 0x0201;
constexpr quint32 WM_LBUTTONDBLCLK = 0x0203;
constexpr quint32 WM_MOVING = 0x0216;
constexpr quint32 WM_NCMOUSELEAVE = 0x02A2;
constexpr quint32 WM_DPICHANGED = 0x02E0;
constexpr quint32 WM_POPUPSYSTEMMENU = 0x0313;
constexpr quint32 WM_THEMECHANGED = 0x031A;
constexpr quint32 WM_DWMCOLORIZATIONCOLORCHANGED = 0x0320;

// Hit-test codes.
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTSYSMENU = 3;
constexpr int HTMINBUTTON = 8;
constexpr int HTMAXBUTTON = 9;
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;
constexpr int HTBORDER = 18;
constexpr int HTCLOSE = 20;
constexpr int HTHELP = 21;

// Window styles and the index that reads them.
constexpr int GWL_STYLE = -16;
constexpr quint32 WS_MAXIMIZE = 0x01000000;
constexpr quint32 WS_MINIMIZE = 0x20000000;
constexpr quint32 WS_THICKFRAME = 0x00040000;
constexpr quint32 WS_SYSMENU = 0x00080000;
constexpr quint32 WS_POPUP = 0x80000000;
constexpr quint32 WS_CLIPSIBLINGS = 0x04000000;
constexpr quint32 WS_CLIPCHILDREN = 0x02000000;
constexpr quint32 WS_EX_TOOLWINDOW = 0x00000080;
constexpr quint32 WS_EX_LAYERED = 0x00080000;
constexpr quint32 WS_EX_NOACTIVATE = 0x08000000;
constexpr quint32 CS_VREDRAW = 0x0001;
constexpr quint32 CS_HREDRAW = 0x0002;

// SetWindowPos and DeferWindowPos flags.
constexpr quint32 SWP_NOSIZE = 0x0001;
constexpr quint32 SWP_NOMOVE = 0x0002;
constexpr quint32 SWP_NOZORDER = 0x0004;
constexpr quint32 SWP_NOACTIVATE = 0x0010;
constexpr quint32 SWP_FRAMECHANGED = 0x0020;
constexpr quint32 SWP_SHOWWINDOW = 0x0040;
constexpr quint32 SWP_HIDEWINDOW = 0x0080;
constexpr quint32 SWP_NOOWNERZORDER = 0x0200;

// RedrawWindow flags.
constexpr quint32 RDW_INVALIDATE = 0x0001;
constexpr quint32 RDW_FRAME = 0x0400;
constexpr quint32 RDW_UPDATENOW = 0x0100;
constexpr quint32 RDW_NOFRAME = 0x0800;

// GetDCEx flags.
constexpr quint32 DCX_WINDOW = 0x0001;
constexpr quint32 DCX_INTERSECTRGN = 0x0080;
constexpr quint32 DCX_USESTYLE = 0x00010000;

// TrackMouseEvent.
constexpr quint32 TME_LEAVE = 0x0002;
constexpr quint32 TME_NONCLIENT = 0x0010;
constexpr quint32 TME_CANCEL = 0x80000000;
constexpr quint32 HOVER_DEFAULT = 0xFFFFFFFF;

// Desktop window manager attributes and their values.
constexpr quint32 DWMWA_TRANSITIONS_FORCEDISABLED = 3;
constexpr quint32 DWMWA_ALLOW_NCPAINT = 4;
constexpr quint32 DWMWA_CAPTION_BUTTON_BOUNDS = 5;
constexpr quint32 DWMWA_BORDER_COLOR = 34;
constexpr quint32 DWMWA_COLOR_DEFAULT = 0xFFFFFFFF;
constexpr quint32 DWMWA_COLOR_NONE = 0xFFFFFFFE;

// System commands, menu states and popup menu flags.
constexpr quint32 SC_SIZE = 0xF000;
constexpr quint32 SC_MOVE = 0xF010;
constexpr quint32 SC_MINIMIZE = 0xF020;
constexpr quint32 SC_MAXIMIZE = 0xF030;
constexpr quint32 SC_CLOSE = 0xF060;
constexpr quint32 SC_RESTORE = 0xF120;
constexpr quint32 MFS_GRAYED = 0x0003;
constexpr quint32 MFS_DEFAULT = 0x1000;
constexpr quint32 TPM_RETURNCMD = 0x0100;
constexpr quint32 TPM_NONOTIFY = 0x0080;

// Settings, keys, cursors, stock objects, mouse activation.
constexpr quintptr SPI_SETDESKWALLPAPER = 20;
constexpr int VK_SPACE = 0x20;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;
constexpr int IDC_ARROW = 32512;
constexpr int IDC_SIZENWSE = 32642;
constexpr int IDC_SIZENESW = 32643;
constexpr int IDC_SIZEWE = 32644;
constexpr int IDC_SIZENS = 32645;
constexpr int BLACK_BRUSH = 4;
constexpr qintptr MA_NOACTIVATE = 3;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;

// The point packed into a message's lParam: signed 16-bit screen coordinates.
constexpr qintptr makeLParam(int x, int y)
{
    return qintptr((quint32(quint16(qint16(x))) | (quint32(quint16(qint16(y))) << 16)));
}
constexpr int xFromLParam(qintptr lParam)
{
    return int(qint16(quint16(quint32(lParam) & 0xFFFF)));
}
constexpr int yFromLParam(qintptr lParam)
{
    return int(qint16(quint16((quint32(lParam) >> 16) & 0xFFFF)));
}

} // namespace Native

} // namespace Kavrin
