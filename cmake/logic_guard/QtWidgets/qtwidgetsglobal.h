// Every Qt Widgets header includes this one first. It is found ahead of Qt's
// own only when velmora_core compiles, so a logic file cannot use widgets.
#error \
    "A logic file (velmora_core) must not include Qt Widgets headers; move it to a _page/_dialog/_window/_widget/_service file."
