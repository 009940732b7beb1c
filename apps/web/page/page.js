// The page around the game: checks the browser, turns the query into the game's command line,
// shows the download, and gives tests and benchmarks a small hook (window.wendmoor).
'use strict';

(function () {
  var $ = function (id) { return document.getElementById(id); };
  var canvas = $('canvas');

  function showMessage(title, text) {
    var box = $('message');
    box.textContent = '';
    var strong = document.createElement('strong');
    strong.textContent = title;
    var p = document.createElement('div');
    p.textContent = text;
    box.appendChild(strong);
    box.appendChild(p);
    box.hidden = false;
    $('loading').classList.add('done');
  }

  // The options a page address may carry, each checked before the game sees it.
  var OPTIONS = {
    'seed': /^\d{1,19}$/,
    'bot': /^(good|idle|random)$/,
    'ads': /^(reward|fail|never|decline)$/,
    'frames': /^\d{1,7}$/,
    'start-level': /^[1-9]\d{0,5}$/,
    'template': /^[A-Za-z0-9_\/]{1,64}$/,
  };
  function commandLine(query) {
    var args = [];
    var params = new URLSearchParams(query);
    var problems = [];
    params.forEach(function (value, key) {
      if (!OPTIONS.hasOwnProperty(key)) return; // not the game's
      if (!OPTIONS[key].test(value)) problems.push(key + '=' + value);
      else args.push('--' + key, value);
    });
    return { args: args, problems: problems };
  }

  var probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) {
    showMessage('WebGL 2 is not available',
      'Wendmoor draws with WebGL 2, which this browser does not offer or has turned off. ' +
      'Try a current Chrome, Firefox, Safari or Edge, and check that hardware acceleration is on.');
    return;
  }
  var command = commandLine(location.search);
  if (command.problems.length) {
    showMessage('This address has options the game cannot use', command.problems.join(', '));
    return;
  }

  var marks = { navigationToFirstFrame: null, navigationToPlayable: null };
  var firstFrame = false;
  var started = performance.now();

  var Module = window.Module = {
    canvas: canvas,
    arguments: command.args,
    // The file packager reports "… (loaded/total)" while the content downloads.
    setStatus: function (text) {
      var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        var share = Math.min(1, parseFloat(m[1]) / parseInt(m[3], 10));
        $('progress').style.width = (share * 100).toFixed(1) + '%';
        $('status').textContent = 'Loading… ' + Math.round(share * 100) + '%';
      } else if (!firstFrame) {
        $('status').textContent = text ? text.replace('...', '…') : 'Starting…';
      }
    },
    monitorRunDependencies: function (left) {
      if (left === 0 && !firstFrame) {
        $('progress').style.width = '100%';
        $('status').textContent = 'Starting…';
      }
    },
    onGameFrame: function (frame, playable) {
      if (!firstFrame) {
        firstFrame = true;
        performance.mark('wm-first-frame');
        marks.navigationToFirstFrame = performance.now();
        $('loading').classList.add('done');
      }
      if (playable && marks.navigationToPlayable === null) {
        performance.mark('wm-first-playable');
        marks.navigationToPlayable = performance.now();
      }
    },
    // The development host's screens: a full-screen advert takes every touch until it ends or
    // its close button is pressed; strips and toasts are only shown.
    onHostScreens: function (screens) {
      host = screens;
      var advert = screens.advert;
      $('advert').hidden = !advert;
      if (advert) {
        $('advert-kind').textContent = advert.type;
        $('advert-spot').textContent = advert.spot;
        $('advert-countdown').textContent = String(advert.seconds);
        $('advert-note').textContent = advert.closable ? 'Closing it now gives no reward' : '';
        $('advert-close').disabled = !advert.closable;
      }
      var strips = $('strips');
      strips.textContent = '';
      screens.strips.forEach(function (strip) {
        var bar = document.createElement('div');
        bar.style.height = (strip.height * 100).toFixed(2) + '%';
        bar.textContent = strip.type + ' · ' + strip.spot;
        strips.appendChild(bar);
      });
      strips.style.height = screens.strips.length ? '100%' : '0';
      var toasts = $('toasts');
      toasts.textContent = '';
      screens.toasts.forEach(function (text) {
        var toast = document.createElement('div');
        toast.textContent = text;
        toasts.appendChild(toast);
      });
      $('quit').hidden = !screens.quit;
    },
    onGameEnded: function () {
      showMessage('Wendmoor has ended', 'Your progress is saved. Reload the page to play again.');
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) {
      showMessage('The game stopped', String(what || 'an unexpected error'));
    },
  };

  // A hidden page may never come back: keep the progress.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module._wm_web_save) Module._wm_web_save();
  });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  var host = null;
  function hostPress(control) {
    return function (e) {
      e.preventDefault();
      if (Module._wm_web_host_press) Module._wm_web_host_press(control);
    };
  }
  $('advert-close').addEventListener('click', hostPress(0));
  $('quit-yes').addEventListener('click', hostPress(1));
  $('quit-no').addEventListener('click', hostPress(2));

  // The hook for tests and benchmarks: what the game shows, and how the page got there.
  window.wendmoor = {
    state: function () {
      var s = Module._wm_web_state ? JSON.parse(Module.UTF8ToString(Module._wm_web_state())) : {};
      s.firstFrame = firstFrame;
      s.marks = marks;
      s.audio = Module.audioState ? Module.audioState() : 'none';
      s.saves = Module.persist ? { done: Module.persist.done, failed: Module.persist.failed,
        busy: Module.persist.running || Module.persist.again } : null;
      s.loadStarted = started;
      s.host = host;
      return s;
    },
  };

  function load(src) {
    var script = document.createElement('script');
    script.src = src;
    script.async = false; // in order: the content's loader, then the game
    script.onerror = function () { showMessage('The game could not be loaded', src + ' did not arrive.'); };
    document.body.appendChild(script);
  }
  load('content.js');
  load('wendmoor.js');
})();
