// The link opener's click handler comes with the link opener's commands; until then
// its script adds no listener.
