// The game's files: the script, the WebAssembly and the packs of pictures
// and sounds, downloaded with their progress shown, checked for their whole
// size, and put into the game's files as they arrive; a click whose next
// screen's files are still on their way waits for them (Module.lumenFiles,
// which lumen-post.js and the game's platform code use). The build puts
// this script in the page last: its end starts the downloads.
"use strict";

// Written by the build: its identity, the size of the script and of the
// WebAssembly, and the packs of pictures and sounds in the order they are
// downloaded, each with its size and its files' places in it:
//   {name, size, files: [[path in the game's files, offset, bytes], ...]}
// The sizes are how a file cut short on its way is told from a whole one.
var BUILD = "@LUMEN_BUILD@";
var DOWNLOADS = @LUMEN_DOWNLOADS@;
var PACKS = @LUMEN_PACKS@;
// A download that receives nothing for this long has failed.
var STALL_MS = 8000;
// A failed download is tried once more after this pause.
var RETRY_MS = 1000;

var progress = document.getElementById("progress");
var waiting = document.getElementById("waiting");
var waitingProgress = document.getElementById("waiting-progress");

// The bytes of one of the game's files, read as they arrive so that the
// progress bar moves; onBytes(n) hears of each n bytes, and of -n when an
// attempt's bytes are thrown away. Fails on an error status, a network
// error, a stall and a file of the wrong size, after one retry.
function download(name, size, onBytes) {
  function attempt() {
    var controller = new AbortController();
    var timer = 0;
    var received = 0;
    function stalling() {
      clearTimeout(timer);
      timer = setTimeout(function () { controller.abort(); }, STALL_MS);
    }
    stalling();
    return fetch(name + "?v=" + BUILD, { signal: controller.signal }).then(function (response) {
      if (!response.ok) {
        throw new Error(name + " answered " + response.status);
      }
      var reader = response.body.getReader();
      var bytes = new Uint8Array(size);
      function more() {
        return reader.read().then(function (part) {
          if (part.done) {
            return;
          }
          stalling();
          if (received + part.value.length > size) {
            throw new Error(name + " is longer than this build's");
          }
          bytes.set(part.value, received);
          received += part.value.length;
          onBytes(part.value.length);
          return more();
        });
      }
      return more().then(function () {
        if (received !== size) {
          throw new Error(name + " arrived with " + received + " of " + size + " bytes");
        }
        return bytes.buffer;
      });
    }).then(function (buffer) {
      clearTimeout(timer);
      return buffer;
    }, function (error) {
      clearTimeout(timer);
      onBytes(-received);
      throw controller.signal.aborted ? new Error(name + " stopped arriving") : error;
    });
  }
  return attempt().catch(function (error) {
    console.warn("Downloading again: " + error.message);
    return new Promise(function (resolve) { setTimeout(resolve, RETRY_MS); }).then(attempt);
  });
}

// The packs of pictures and sounds. The first holds what the first screen
// shows and comes with the script; the others come one after the other
// behind it, and each is put into the game's files as soon as it and the
// ones before it are here and the game's runtime is.
var packs = PACKS.map(function () { return { received: 0, buffer: null, landed: false }; });
var packOfFile = {};
PACKS.forEach(function (pack, index) {
  pack.files.forEach(function (file) { packOfFile[file[0]] = index; });
});
var runtimeReady = false;
// [pack index, callback] for what waits for a pack, in the order asked.
var arrivals = [];
// The newest pack that the game has opened a file of: the screen showing
// is that pack's, and the screen a click leads to is the next pack's.
var openedPack = 0;
// Non-zero while the page itself reads or writes the game's files, which
// says nothing about the screen.
var ownAccess = 0;
// The pack a held click waits for, or -1.
var waitingFor = -1;
// Set when the page cannot run the game: what arrives then is not used.
var stopped = false;

function quietly(access) {
  ownAccess += 1;
  try {
    return access();
  } finally {
    ownAccess -= 1;
  }
}

function showWaiting() {
  if (waitingFor < 0) {
    waiting.style.display = "none";
    return;
  }
  var total = 0;
  var received = 0;
  for (var index = 1; index <= waitingFor; index++) {
    total += PACKS[index].size;
    received += packs[index].received;
  }
  waitingProgress.value = total ? received / total : 1;
  waiting.style.display = "block";
}

// Runs callback once the pack of that index is in the game's files.
function afterPack(index, callback) {
  if (packs[index].landed) {
    callback();
  } else {
    arrivals.push([index, callback]);
  }
}

function landPacks() {
  for (var index = 0; index < packs.length; index++) {
    var pack = packs[index];
    if (pack.landed) {
      continue;
    }
    if (!runtimeReady || !pack.buffer) {
      return;
    }
    var buffer = pack.buffer;
    quietly(function () {
      PACKS[index].files.forEach(function (file) {
        FS.mkdirTree(file[0].substring(0, file[0].lastIndexOf("/")));
        FS.writeFile(file[0], new Uint8Array(buffer, file[1], file[2]));
      });
    });
    pack.landed = true;
    pack.buffer = null;
    var due = arrivals.filter(function (arrival) { return arrival[0] <= index; });
    arrivals = arrivals.filter(function (arrival) { return arrival[0] > index; });
    due.forEach(function (arrival) { arrival[1](); });
  }
}

// Before the game starts: the first pack goes in, and the game's own
// openings of files are watched from then on.
function prepareFiles() {
  var open = FS.open;
  FS.open = function () {
    var stream = open.apply(FS, arguments);
    var index = packOfFile[stream.path];
    if (!ownAccess && index > openedPack) {
      openedPack = index;
    }
    return stream;
  };
  runtimeReady = true;
  landPacks();
}

// For the browser's platform code in the game's script: the files that
// come after the game has started.
var lumenFiles = {
  // Whether the file at path (as the game's file system names it,
  // "/img/bg.jpg") is still on its way; if it is, callback runs once the
  // file is in place.
  whenArrived: function (path, callback) {
    var index = packOfFile[path];
    if (index === undefined || packs[index].landed) {
      return false;
    }
    arrivals.push([index, callback]);
    return true;
  },
  // The bytes of a file, read for the page's own ends.
  read: function (path) {
    return quietly(function () { return FS.readFile(path); });
  },
  // Puts bytes in a file for the page's own ends.
  write: function (path, bytes) {
    quietly(function () { FS.writeFile(path, bytes); });
  },
  // Whether a click must wait because the files of the screen it leads to
  // have not arrived; if so, the progress shows over the board until they
  // have (and screen readers are told to wait), and then callback runs.
  holdForNextScreen: function (callback) {
    var index = Math.min(openedPack + 1, packs.length - 1);
    if (packs[index].landed) {
      return false;
    }
    if (waitingFor < 0) {
      Module.lumenPage.say("Loading, one moment.");
    }
    waitingFor = Math.max(waitingFor, index);
    showWaiting();
    arrivals.push([index, function () {
      if (waitingFor <= index) {
        waitingFor = -1;
        showWaiting();
      }
      callback();
    }]);
    return true;
  }
};
Module.lumenFiles = lumenFiles;
Module.preRun.push(prepareFiles);

// Once every file is here and the game has drawn its first screen: the
// manifest, which makes the game installable (the browser then fetches its
// icons), and the service worker, which keeps the site for offline play.
// Before, either would compete with the game's own downloads and start, and
// the worker would fetch the packs a second time. Service workers need
// https or localhost; elsewhere the game simply needs the network each
// time.
function allArrived() {
  var manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "manifest.webmanifest";
  document.head.appendChild(manifest);
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("service-worker.js").catch(function (error) {
      console.warn("Lumen cannot be kept for offline play here: " + error.message);
    });
  }
}

// Not before the first screen is drawn, which the files may beat.
Module.postRun.push(function () {
  requestAnimationFrame(function () {
    setTimeout(function () { afterPack(packs.length - 1, allArrived); }, 0);
  });
});

function failed(error) {
  if (stopped) {
    return;
  }
  console.warn("Lumen could not download its files: " + error.message);
  showMessage("Lumen could not download its files. Check the connection and reload the page.", "Reload");
}

// The script, the WebAssembly and the first pack, all at once, under the
// progress bar; then the other packs, one at a time so that each has the
// whole link, while the game starts.
function start() {
  var names = Object.keys(DOWNLOADS);
  var total = names.reduce(function (sum, name) { return sum + DOWNLOADS[name]; }, PACKS[0].size);
  var received = 0;
  function onBytes(count) {
    received += count;
    progress.value = received / total;
  }
  function downloadPack(index, onPackBytes) {
    return download(PACKS[index].name, PACKS[index].size, function (count) {
      packs[index].received += count;
      onPackBytes(count);
    }).then(function (buffer) {
      packs[index].buffer = buffer;
    });
  }
  var first = names.map(function (name) { return download(name, DOWNLOADS[name], onBytes); });
  first.push(downloadPack(0, onBytes));
  Promise.all(first).then(function (files) {
    if (stopped) {
      return;
    }
    var later = Promise.resolve();
    packs.forEach(function (pack, index) {
      if (index > 0) {
        later = later.then(function () {
          return downloadPack(index, showWaiting);
        }).then(landPacks);
      }
    });
    later.catch(failed);
    // The game's runtime takes the WebAssembly from here instead of
    // fetching it a second time.
    Module.wasmBinary = files[names.indexOf("lumen.wasm")];
    var script = document.createElement("script");
    script.textContent = new TextDecoder().decode(files[names.indexOf("lumen.js")]);
    document.body.appendChild(script);
  }, failed);
}

// The downloads start first: asking for WebGL can take a while the first
// time (the browser starts its graphics).
start();
if (!hasWebGL()) {
  stopped = true;
  showMessage("Lumen needs WebGL, which this browser does not offer or has switched off.");
}
