// How the user's own pages (history, downloads, the last session, bookmarks) ask
// Turnbuckle for their rows and actions: by loading a script from the page's own
// address, which Turnbuckle answers with a call of fernwick.answer. Turnbuckle answers
// these pages only, never a web site.
'use strict';

window.fernwick = (() => {
  const waiting = new Map();
  let asked = 0;
  return {
    // Resolves with Turnbuckle's answer to `what` (a path such as 'visits').
    ask(what, params = {}) {
      return new Promise((resolve, reject) => {
        const number = ++asked;
        // Spaces as %20: Turnbuckle reads a "+" as the character it is.
        const query = Object.entries({ ...params, n: number })
          .map(([key, value]) => encodeURIComponent(key) + '=' + encodeURIComponent(value)).join('&');
        const script = document.createElement('script');
        script.src = '/' + what + '.js?' + query;
        waiting.set(number, resolve);
        script.onload = () => script.remove();
        script.onerror = () => {
          waiting.delete(number);
          script.remove();
          reject(new Error('no answer to ' + what));
        };
        document.head.append(script);
      });
    },
    answer(number, value) {
      const resolve = waiting.get(number);
      waiting.delete(number);
      if (resolve) resolve(value);
    },
    // Shown in another site's frame, the page would be that site's to dress up.
    framed: window.top !== window.self,
  };
})();
