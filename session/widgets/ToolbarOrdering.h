#pragma once

class QWidget;

namespace pcr1
{

// Lays out a toolbar's controls by their tags: the child widgets with an
// int property "tag" are placed left to right in tag order 0, 1, 2, ...
// (the first child with a tag wins), closing the gaps of hidden ones.
// Widgets without a tag are left where they are.
void ordenaToolbarPorTag(QWidget *toolbar);

} // namespace pcr1
