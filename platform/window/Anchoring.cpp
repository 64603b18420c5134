#include "platform/window/Anchoring.h"

#include <algorithm>

namespace platform {
namespace {

struct Span {
    int start;
    int length;
};

// One direction: held at the far edge only, the control moves by the growth;
// held at both, it takes the growth in length; otherwise it stays.
Span AnchoredSpan(Span span, bool nearEdge, bool farEdge, int growth)
{
    if (farEdge && nearEdge)
        return {span.start, std::max(0, span.length + growth)};
    if (farEdge)
        return {span.start + growth, span.length};
    return span;
}

}  // namespace

QRect Anchored(const QRect& place, res::Anchors anchors, QSize growth)
{
    const Span x = AnchoredSpan({place.x(), place.width()}, anchors & res::AtLeft, anchors & res::AtRight,
                                growth.width());
    const Span y = AnchoredSpan({place.y(), place.height()}, anchors & res::AtTop, anchors & res::AtBottom,
                                growth.height());
    return QRect(x.start, y.start, x.length, y.length);
}

}  // namespace platform
