#include "ui/grid/CMemDC.h"

namespace {

// The buffer at least as large as size (in device pixels), made anew only when it is too small.
void Fit(QPixmap& buffer, QSize size, qreal ratio)
{
    const QSize needed = size * ratio;
    const QSize current = buffer.isNull() ? QSize() : buffer.size();
    if (!buffer.isNull() && current.width() >= needed.width() && current.height() >= needed.height() &&
        buffer.devicePixelRatio() == ratio)
        return;
    buffer = QPixmap(needed.expandedTo(current));
    buffer.setDevicePixelRatio(ratio);
}

}  // namespace

CMemDC::CMemDC(QPainter& target, const QRect& clip, const QColor& background, QPixmap& buffer)
    : m_target(target), m_clip(clip), m_buffer(buffer)
{
    Fit(m_buffer, clip.size(), target.device() ? target.device()->devicePixelRatioF() : 1.0);
    m_painter.begin(&m_buffer);
    m_painter.translate(-clip.topLeft());
    m_painter.setClipRect(clip);
    m_painter.fillRect(clip, background);
}

CMemDC::~CMemDC()
{
    m_painter.end();
    m_target.drawPixmap(m_clip.topLeft(), m_buffer, QRect(QPoint(0, 0), m_clip.size() * m_buffer.devicePixelRatio()));
}
