// The web main's calls into the page (linked with --js-library).
mergeInto(LibraryManager.library, {
  // After every drawn frame: the page's loading screen, marks and test hook follow it.
  wm_web_frame_drawn: function (frame, playable) {
    if (Module['onGameFrame']) Module['onGameFrame'](frame, playable !== 0);
  },

  // The development host's screens changed (JSON text): the page's overlay shows them.
  wm_web_host_screens: function (json) {
    if (Module['onHostScreens']) Module['onHostScreens'](JSON.parse(UTF8ToString(json)));
  },

  // One analytics line of the development host, already JSON, to the browser's console.
  wm_web_analytics: function (line) {
    console.log(UTF8ToString(line));
  },

  // The player said yes to the host's "quit?"; the progress is saved.
  wm_web_ended: function () {
    if (Module['onGameEnded']) Module['onGameEnded']();
  },

  // Browsers start sound suspended until the user acts on the page, and only some events count
  // (a touch counts when it ends, not when it starts). Every such event resumes the audio
  // contexts still suspended, until all of them run.
  wm_web_unlock_audio__deps: ['$AL'],
  wm_web_unlock_audio: function () {
    var events = ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'];
    var suspended = function () {
      var list = [];
      for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx && c.audioCtx.state !== 'running') list.push(c.audioCtx);
      }
      return list;
    };
    var resume = function () {
      var list = suspended();
      list.forEach(function (ac) { ac.resume(); });
      if (!list.length) events.forEach(function (e) { document.removeEventListener(e, resume, true); });
    };
    events.forEach(function (e) { document.addEventListener(e, resume, true); });
    Module['audioState'] = function () {
      var states = [];
      for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx) states.push(c.audioCtx.state);
      }
      return states.length ? states.join(',') : 'none';
    };
  },
});
