// The browser backend's JavaScript: draws the picture on the page's canvas and hands over the
// key texts that the page collected from its keyboard events.
mergeInto(LibraryManager.library, {
  // Makes Module.canvas ready for pictures of width x height; returns 0 when there is none.
  tessal_canvas_open: function (width, height) {
    var canvas = Module['canvas'];
    var context = canvas && canvas.getContext ? canvas.getContext('2d') : null;
    if (!context) return 0;
    canvas.width = width;
    canvas.height = height;
    context.fillStyle = '#000';
    context.fillRect(0, 0, width, height);
    Module['tessalScreen'] = { context: context, image: context.createImageData(width, height) };
    return 1;
  },

  // Shows the picture: width x height pixels, four bytes each (red, green, blue, alpha); then
  // tells the page's `Module.tessalPresented`, if it has one (it may show parts of the picture
  // elsewhere).
  tessal_canvas_present: function (rgba) {
    var screen = Module['tessalScreen'];
    if (!screen) return;
    var data = screen.image.data;
    data.set(HEAPU8.subarray(rgba, rgba + data.length));
    screen.context.putImageData(screen.image, 0, 0);
    var presented = Module['tessalPresented'];
    if (presented) presented();
  },

  // The caption of the puzzle on the board: the page's title, and its puzzle line (a number of 0:
  // none) if the page has a `Module.tessalCaption` to show it.
  tessal_page_caption: function (puzzle, title, label) {
    var text = UTF8ToString(title);
    if (text) document.title = text;
    var show = Module['tessalCaption'];
    if (show) show(puzzle, UTF8ToString(label));
  },

  tessal_canvas_close: function () {
    Module['tessalScreen'] = null;
  },

  // Sleeps (Asyncify) on a promise that the page resolves with the next key or click, through
  // Module.tessalWake; at once when a key is already waiting. No timer runs meanwhile. Once the
  // program is asleep (in a microtask, after the stack has unwound), the page's
  // `Module.tessalIdle`, if it has one, may read the program's state.
  tessal_wait_for_input: function () {
    return Asyncify.handleAsync(function () {
      var keys = Module['tessalKeys'];
      if (keys && keys.length > 0) return Promise.resolve();
      var idle = Module['tessalIdle'];
      if (idle) Promise.resolve().then(idle);
      return new Promise(function (resolve) {
        Module['tessalWake'] = function () {
          Module['tessalWake'] = null;
          resolve();
        };
      });
    });
  },

  // Moves the oldest waiting key text into the buffer and returns its length in bytes, or -1 when
  // no key waits. A text that starts with "\0" is a key without a character code and goes byte
  // for byte; any other is a typed character and goes in UTF-8.
  tessal_keys_next: function (buffer, capacity) {
    var keys = Module['tessalKeys'];
    if (!keys || keys.length === 0) return -1;
    var text = keys.shift();
    var bytes;
    if (text.charCodeAt(0) === 0) {
      bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xFF;
    } else {
      bytes = new TextEncoder().encode(text);
    }
    var length = Math.min(bytes.length, capacity);
    HEAPU8.set(bytes.subarray(0, length), buffer);
    return length;
  },
});
