#include <string>

#include "foundation/strings/Chaine.h"
#include "platform/uikit/Wnd.h"
#include "platform/win/CompareString.h"

Chaine::Chaine(const ui::CString& text) : Chaine() { SetBytes(text.GetString(), text.GetLength()); }

Chaine::Chaine(const ui::CWnd& window) : Chaine() { GetWindowText(window); }

Chaine::Chaine(const ui::CWnd* window) : Chaine()
{
    if (window)
        GetWindowText(*window);
}

Chaine::Chaine(HWND window) : Chaine()
{
    int length = ui::GetWindowTextLengthA(window);
    if (length < 0)
        length = 4096; // the length is unknown: reserve, then fit to what is read
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    const int read = ui::GetWindowTextA(window, buffer.data(), length + 1);
    if (read > 0)
        SetBytes(buffer.data(), read);
}

Chaine& Chaine::operator=(const ui::CString& text) { return SetBytes(text.GetString(), text.GetLength()); }

Chaine& Chaine::operator+=(const ui::CString& text) { return *this += text.GetString(); }

Chaine& Chaine::GetWindowText(const ui::CWnd& window)
{
    const ui::CString text = window.GetWindowText();
    return SetBytes(text.GetString(), text.GetLength());
}

void Chaine::SetWindowText(ui::CWnd& window) const { window.SetWindowText(*this); }

int Chaine::CompareLocale(const Chaine& other, uint32_t flags, uint32_t locale) const
{
    if (m_text == other.m_text)
        return 0;
    return win::CompareStringA(locale, flags, {m_text, static_cast<std::size_t>(GetLength())},
                               {other.m_text, static_cast<std::size_t>(other.GetLength())}) -
           2;
}
