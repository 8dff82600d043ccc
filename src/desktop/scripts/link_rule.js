// Link rule of every page: new-window links and Ctrl/Shift clicks on web links go to the system browser.
(function () {
  "use strict";
  const external = new Set(["http:", "https:", "mailto:", "tel:"]);

  // Listening on window in the bubble phase runs after the page's own handlers,
  // so clicks the page already handled show up as defaultPrevented.
  window.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const start = event.target instanceof Element ? event.target : event.target && event.target.parentElement;
    const link = start && start.closest("a[href]");
    if (!link) return;
    const newWindow = (link.getAttribute("target") || "").toLowerCase() === "_blank";
    if (!newWindow && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try {
      url = new URL(link.href, document.baseURI);
    } catch (e) {
      return;
    }
    if (!external.has(url.protocol)) return;
    event.preventDefault();
    window.__vantoro.desktop("open_url", { url: url.href }).catch((e) => console.error(e));
  });
})();
