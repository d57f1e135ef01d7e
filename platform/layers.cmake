# Which folders may include which: the one statement of the tree's layers, checked by the
# include_layers test. A file belongs to the longest folder below that holds it and may include
# its own folder and the ones on its line; a folder named there does not bring the rows below it
# (platform/display is not its backends). A folder's detail/ holds its inside, the headers that
# only its own files include; the headers beside detail/ are its face. Everything points down:
# machine (memory, the I/O port bus, the processor) is the bottom; the devices use it and each
# other where a real PC's parts talk; pc (configuration, reset, program end, the display
# interface) sits above them; the backends and the entry harness above that; the programs use the
# PC and the kits, never a backend. The backends (headless, sdl, tty) never include each other:
# what they share lies below them in display/common, and display itself holds the window module's
# face, through which a terminal run also sounds. The entry harness chooses a backend.
# sauce (the description record of art files) is a parser over bytes that needs nothing else.
# Inside the viewer, state (the records its parts share) is the bottom; the interpreter and the
# screen (core) use it; viewing, pictures and the file menu stack on those; start-up, beside
# main.cpp, puts them together. brisen-render reaches the viewer through one seam, the call that
# views a piece, and the shared records.
# tools/, tests/, bench/ and fuzz/ may include anything.
set(devices "platform/machine platform/sauce platform/time platform/vga platform/sound platform/bios platform/dos platform/runtime")
set(pc "${devices} platform/pc")
set(viewerBase "${pc} platform/svga resources/resources.h resources/viewer")
set(BRISEN_LAYERS
  "platform/machine|"
  "platform/sauce|"
  "platform/time|platform/machine"
  "platform/vga|platform/machine platform/time"
  "platform/sound|platform/machine platform/time"
  "platform/bios|platform/machine platform/time platform/vga platform/sound resources/resources.h resources/platform"
  "platform/dos|platform/machine platform/time platform/sauce"
  "platform/runtime|${devices}"
  "platform/pc|${devices}"
  "platform/svga|${pc}"
  "platform/mod|${pc}"
  "platform/display/common|${pc}"
  "platform/display|${pc} platform/display/common"
  "platform/display/headless|${pc} platform/display/common"
  "platform/display/sdl|${pc} platform/display/common platform/display"
  "platform/display/tty|${pc} platform/display/common platform/display"
  "platform/run|${pc} platform/display/common platform/display platform/display/headless platform/display/tty"
  "viewer/state|"
  "viewer/core|${viewerBase} viewer/state"
  "viewer/viewing|${viewerBase} viewer/state viewer/core"
  "viewer/picture|${viewerBase} viewer/state viewer/core viewer/viewing"
  "viewer/browser|${viewerBase} viewer/state viewer/core viewer/viewing viewer/picture"
  "viewer|${viewerBase} viewer/state viewer/core viewer/viewing viewer/picture viewer/browser platform/run"
  "gifloader|${pc} platform/run platform/svga resources/resources.h resources/gifloader"
  "modloader|${pc} platform/run platform/mod resources/resources.h resources/modloader"
  "render|${pc} viewer/viewing/view_piece.h viewer/state platform/display/common/colour_escape.h platform/display/common/cp437.h platform/display/common/quoted_text.h platform/display/common/png_encoder.h")
unset(devices)
unset(pc)
unset(viewerBase)
