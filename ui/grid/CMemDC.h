#pragma once
// The off-screen picture a repaint draws into: it covers the clip box, starts
// filled with the background colour, and is copied onto the target in one
// step when the object ends, so that a repaint never flickers. The picture's
// memory is reused from one repaint to the next.

#include <QPainter>
#include <QPixmap>
#include <QRect>

class CMemDC {
public:
    // buffer is kept by the caller between repaints; it grows as needed.
    CMemDC(QPainter& target, const QRect& clip, const QColor& background, QPixmap& buffer);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    // Draws in the target's coordinates.
    QPainter& Painter() { return m_painter; }

private:
    QPainter& m_target;
    QRect m_clip;
    QPixmap& m_buffer;
    QPainter m_painter;
};
