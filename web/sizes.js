// The sizes of the picture's labels, which its drawing, its style, its fitting and its
// words share. Pure: no DOM.

export const kLabelSize = 13;      // px of a label's font in the picture at its own scale
export const kLeastLabelSize = 10; // px of a label at the least scale that fitting takes
