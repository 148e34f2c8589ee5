/*
 * Caps a line edit's length; zero or less means QLineEdit's largest limit.
 */
#include "platform/edit.h"

#include <QLineEdit>

void CEdit::LimitText(int nChars) {
    constexpr int kLargestLimit = 32767;  // QLineEdit's own default
    if (auto* edit = qobject_cast<QLineEdit*>(m_pWidget)) {
        edit->setMaxLength(nChars > 0 ? nChars : kLargestLimit);
    }
}
