// The session page: the windows of the last session that Turnbuckle offered instead
// of opening them, each with its pages, and the buttons that open them.
'use strict';

(() => {
  if (fernwick.framed) return;
  const windows = document.getElementById('windows');
  const status = document.getElementById('status');
  const all = document.getElementById('all');

  function pageRow(page) {
    const item = document.createElement('li');
    item.className = page.current ? 'page current' : 'page';
    const title = document.createElement('span');
    title.className = 'title';
    title.textContent = page.title || page.address;
    const address = document.createElement('small');
    address.className = 'address';
    address.textContent = page.address;
    item.append(title, address);
    return item;
  }

  function windowRow(offered, index, count) {
    const item = document.createElement('li');
    item.className = 'window';
    const heading = document.createElement('h2');
    heading.textContent = 'Window ' + (index + 1) + ' of ' + count;
    const open = document.createElement('button');
    open.className = 'button quiet';
    open.type = 'button';
    open.textContent = 'Open this window';
    open.addEventListener('click', () => openWindows({ window: index }));
    const pages = document.createElement('ul');
    pages.className = 'pages';
    pages.append(...offered.pages.map(pageRow));
    item.append(heading, open, pages);
    return item;
  }

  function show(waiting) {
    windows.replaceChildren(...waiting.map((w, n) => windowRow(w, n, waiting.length)));
    all.hidden = waiting.length === 0;
    if (!waiting.length) status.textContent = 'No windows are waiting here.';
  }

  function list() {
    return fernwick.ask('windows').then(show, () => { status.textContent = 'The windows could not be read.'; });
  }

  function openWindows(which) {
    fernwick.ask('open', which).then(opened => {
      status.textContent = opened ? 'Opened.' : 'Those windows are no longer here.';
      return list();
    }, () => { status.textContent = 'The windows could not be opened.'; });
  }

  all.addEventListener('click', () => openWindows({}));
  list();
})();
