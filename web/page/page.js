// The page around the game module: lays the canvas out as a portrait column, shows the download's
// progress, offers full screen, shows the game's notices, unlocks audio on the first touch, keeps
// the browser's own gestures (scroll, zoom, text selection, the long-press menu) away from the
// game, and hands the phone's keyboard to the game while it edits a text.
(function () {
  "use strict";

  var PORTRAIT = 9 / 16; // the game's own shape, width over height
  var stage = document.getElementById("stage");
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var fill = loading.querySelector(".fill");
  var statusLine = loading.querySelector(".status");
  var notice = document.getElementById("notice");
  var fullscreenButton = document.getElementById("fullscreen");
  var typing = document.getElementById("typing");

  // ---- Layout: the whole screen on a phone held upright, a centred portrait column elsewhere.
  function layout() {
    var vw = window.innerWidth;
    var vh = window.innerHeight;
    var w = vw / vh <= PORTRAIT + 0.01 ? vw : Math.round(vh * PORTRAIT);
    var h = vh;
    [canvas, loading].forEach(function (el) {
      el.style.width = w + "px";
      el.style.height = h + "px";
    });
    var left = Math.round((vw - w) / 2);
    fullscreenButton.style.left = left + 10 + "px";
  }
  // Registered before the module's own resize handler, so it reads the new size.
  window.addEventListener("resize", layout);
  window.addEventListener("orientationchange", function () {
    setTimeout(layout, 50);
  });
  layout();

  // ---- Phone manners: nothing of the browser's own under the finger.
  ["contextmenu", "selectstart", "dragstart", "gesturestart", "dblclick"].forEach(function (type) {
    document.addEventListener(type, function (e) {
      if (e.target !== typing) e.preventDefault();
    });
  });
  // A touch that moves must never scroll or zoom the page (iOS ignores touch-action on the body).
  document.addEventListener(
    "touchmove",
    function (e) {
      if (e.cancelable) e.preventDefault();
    },
    { passive: false }
  );

  // ---- Loading progress: the module and the packed content, by their sizes as built.
  var expected = {};
  var got = { wasm: 0, data: 0 };
  var failed = false;
  fetch("files.json", { cache: "no-store" })
    .then(function (r) {
      return r.ok ? r.json() : {};
    })
    .then(function (files) {
      expected = files || {};
      showProgress();
    })
    .catch(function () {});

  function showProgress(text) {
    if (failed) return;
    var total = (expected["vantorel.wasm"] || 0) + (expected["vantorel.data"] || 0);
    var done = got.wasm + got.data;
    var share = total > 0 ? Math.min(1, done / total) : 0;
    fill.style.width = Math.round(share * 100) + "%";
    loading.setAttribute("aria-valuenow", String(Math.round(share * 100)));
    if (text) statusLine.textContent = text;
    else if (total > 0) statusLine.textContent = "Loading… " + (done / 1048576).toFixed(1) + " / " + (total / 1048576).toFixed(1) + " MB";
  }

  function fail(message) {
    failed = true;
    loading.classList.remove("done");
    loading.classList.add("failed");
    fill.style.width = "100%";
    statusLine.textContent = message;
    window.vantorelFailure = message;
  }

  // Fetches the module with progress (the browser's own loader reports none).
  function fetchWithProgress(url, onBytes) {
    return fetch(url, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error(url + ": HTTP " + response.status);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var parts = [];
      var size = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return;
          parts.push(step.value);
          size += step.value.length;
          onBytes(size);
          return pump();
        });
      }
      return pump().then(function () {
        var all = new Uint8Array(size);
        var at = 0;
        parts.forEach(function (p) {
          all.set(p, at);
          at += p.length;
        });
        return all.buffer;
      });
    });
  }

  // ---- Audio: browsers start it only after the player's own gesture.
  var audioWanted = false;
  function audioContext() {
    var sdl = window.Module && Module.SDL2;
    return sdl && sdl.audioContext;
  }
  function unlockAudio() {
    audioWanted = true;
    var ctx = audioContext();
    if (ctx && ctx.state === "suspended" && !document.hidden) ctx.resume();
  }
  ["touchend", "pointerup", "mouseup", "keydown", "click"].forEach(function (type) {
    document.addEventListener(type, unlockAudio, true);
  });
  document.addEventListener("visibilitychange", function () {
    var ctx = audioContext();
    if (!ctx) return;
    if (document.hidden) ctx.suspend();
    else if (audioWanted) ctx.resume();
  });

  // ---- Full screen, where the browser has it (not on an iPhone).
  var fsElement = document.documentElement;
  var canFullscreen = !!(fsElement.requestFullscreen || fsElement.webkitRequestFullscreen) &&
    (document.fullscreenEnabled || document.webkitFullscreenEnabled);
  function isFullscreen() {
    return !!(document.fullscreenElement || document.webkitFullscreenElement);
  }
  function toggleFullscreen() {
    if (isFullscreen()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    var request = fsElement.requestFullscreen || fsElement.webkitRequestFullscreen;
    var p = request.call(fsElement, { navigationUI: "hide" });
    if (p && p.then)
      p.then(function () {
        // Phones keep the game upright while it fills the screen; elsewhere this refuses.
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock("portrait").catch(function () {});
      }).catch(function () {});
  }
  function showFullscreenButton() {
    fullscreenButton.hidden = !canFullscreen || isFullscreen() || !loading.classList.contains("done");
  }
  fullscreenButton.addEventListener("click", function (e) {
    e.stopPropagation();
    toggleFullscreen();
  });
  // The button sits over the game: its touches are its own.
  ["touchstart", "touchend", "mousedown", "mouseup", "pointerdown"].forEach(function (type) {
    fullscreenButton.addEventListener(type, function (e) {
      e.stopPropagation();
    });
  });
  document.addEventListener("fullscreenchange", showFullscreenButton);
  document.addEventListener("webkitfullscreenchange", showFullscreenButton);

  // ---- Notices: the game's reminders, shown over it for a few seconds.
  var noticeTimer = 0;
  function showNotice(title, text) {
    notice.querySelector("b").textContent = title;
    notice.querySelector("span").textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () {
      notice.hidden = true;
    }, 6000);
  }
  notice.addEventListener("click", function () {
    notice.hidden = true;
  });

  // ---- The phone's keyboard for the game's text fields: the hidden input takes the typing.
  var typingWanted = false;
  function setTyping(on) {
    typingWanted = !!on;
    if (typingWanted) {
      typing.value = "";
      typing.focus({ preventScroll: true });
    } else {
      typing.blur();
    }
  }
  typing.addEventListener("input", function (e) {
    var text = typing.value;
    typing.value = "";
    if (text) {
      Module.ccall("vantorel_text_input", null, ["string"], [text]);
    }
  });
  // Keys typed here are the field's alone: the game's own key handling must not see them twice.
  typing.addEventListener("keydown", function (e) {
    e.stopPropagation();
    if (e.key === "Enter" || e.key === "Backspace") {
      Module.ccall("vantorel_text_key", null, ["number"], [e.key === "Enter" ? 13 : 8]);
      e.preventDefault();
    }
  });
  ["keyup", "keypress"].forEach(function (type) {
    typing.addEventListener(type, function (e) {
      e.stopPropagation();
    });
  });
  // A phone shows its keyboard only for a focus inside the player's own touch.
  document.addEventListener("touchend", function () {
    if (typingWanted && document.activeElement !== typing) typing.focus({ preventScroll: true });
  });

  // ---- A lost WebGL context: the game has quit and saved (it says "graphics-lost"); it starts
  // afresh from the save once the browser gives the context back, or at the player's tap. The
  // reload waits for the save to reach the browser's storage (at most a few seconds).
  var reloading = false;
  function reloadWhenStored() {
    if (reloading) return;
    reloading = true;
    var waitedUntil = performance.now() + 5000;
    (function poll() {
      var storage = window.Module && Module.vantorelStorage;
      if (storage && storage.inFlight && performance.now() < waitedUntil) setTimeout(poll, 100);
      else location.reload();
    })();
  }
  function showGraphicsLost() {
    loading.classList.remove("done");
    loading.classList.add("lost");
    fill.style.width = "100%";
    statusLine.textContent = "The screen was reset. Your game is saved and starts again in a moment; tap to start it now.";
    fullscreenButton.hidden = true;
    window.vantorelGraphicsLost = true;
  }
  loading.addEventListener("click", function () {
    if (loading.classList.contains("lost")) reloadWhenStored();
  });
  canvas.addEventListener("webglcontextlost", function () {
    console.warn("The WebGL context was lost");
  });
  canvas.addEventListener("webglcontextrestored", function () {
    console.warn("The WebGL context came back");
    if (window.vantorelGraphicsLost) reloadWhenStored();
  });

  // ---- The module.
  var startedAt = performance.now();
  window.Module = {
    canvas: canvas,
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.warn(text);
    },
    setStatus: function (text) {
      // The content packer reports "Downloading data... (loaded/total)".
      var m = /\((\d+)\/(\d+)\)/.exec(text || "");
      if (m) {
        got.data = Number(m[1]);
        if (!expected["vantorel.data"]) expected["vantorel.data"] = Number(m[2]);
        showProgress();
      }
    },
    instantiateWasm: function (imports, receive) {
      fetchWithProgress("vantorel.wasm", function (bytes) {
        got.wasm = bytes;
        showProgress();
      })
        .then(function (bytes) {
          showProgress("Starting…");
          return WebAssembly.instantiate(bytes, imports);
        })
        .then(function (result) {
          receive(result.instance, result.module);
        })
        .catch(function (err) {
          fail("The game could not be loaded (" + (err && err.message ? err.message : err) + "). Reload to try again.");
        });
      return {};
    },
    onAbort: function (what) {
      fail("The game stopped: " + what);
    },
    onGameEvent: function (what, detail) {
      window.vantorelEvents = window.vantorelEvents || [];
      window.vantorelEvents.push({ what: what, detail: detail, at: performance.now() });
      if (what === "first-frame") {
        window.vantorelFirstFrameMs = performance.now() - startedAt;
        performance.mark("vantorel-first-frame");
        fill.style.width = "100%";
        loading.classList.add("done");
        showFullscreenButton();
      } else if (what === "failed") {
        fail(detail);
      } else if (what === "graphics-lost") {
        showGraphicsLost();
      }
    },
    showNotice: showNotice,
    toggleFullscreen: toggleFullscreen,
    setTyping: setTyping,
  };

  window.addEventListener("error", function (e) {
    if (!loading.classList.contains("done")) fail("The game could not start: " + e.message);
  });
  if (!window.WebAssembly) fail("This browser cannot run the game (no WebAssembly).");
})();
