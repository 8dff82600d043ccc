// The page's own Notification API: the web view grants the permission and shows it on the desktop.
const permission = await Notification.requestPermission();
new Notification("Reminder from the page", { body: "Ship the changelog" });
await new Promise((r) => setTimeout(r, 1000));
return { permission, current: Notification.permission };
