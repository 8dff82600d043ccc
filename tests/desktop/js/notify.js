// Asks for the notification permission and shows one notification; answers what the host said.
const settle = (p) => p.then((value) => ({ value }), (error) => ({ error }));
const permission = await settle(window.__vantoro.desktop("notification_permission"));
const requested = await settle(window.__vantoro.desktop("notification_request"));
const shown = await settle(window.__vantoro.desktop("notification_show", { title: "Standup in 5 minutes", body: "Daily sync" }));
return { permission, requested, shown };
