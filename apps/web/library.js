// The web main's calls into the page (linked with --js-library).
mergeInto(LibraryManager.library, {
  // After every drawn frame: the page's loading screen, marks and test hook follow it.
  wm_web_frame_drawn: function (frame, playable) {
    if (Module['onGameFrame']) Module['onGameFrame'](frame, playable !== 0);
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
