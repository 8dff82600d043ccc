// Desktop services of the window (title-bar control, dialogs, links, notifications) over the bridge.
import { desktopOp, listenHost, type WindowResized } from "./bridge";

export interface FileFilter {
  name: string;
  extensions: string[];
}

export interface FileDialogOptions {
  title?: string;
  defaultPath?: string;
  filters?: FileFilter[];
}

export type NotificationPermission = "granted" | "denied" | "default";

export const desktop = {
  minimize: () => desktopOp<null>("window_minimize"),
  maximize: () => desktopOp<null>("window_maximize"),
  unmaximize: () => desktopOp<null>("window_unmaximize"),
  toggleMaximize: () => desktopOp<null>("window_toggle_maximize"),
  unminimize: () => desktopOp<null>("window_unminimize"),
  show: () => desktopOp<null>("window_show"),
  setFocus: () => desktopOp<null>("window_set_focus"),
  close: () => desktopOp<null>("window_close"),
  startDragging: () => desktopOp<null>("window_start_dragging"),
  setFullscreen: (value: boolean) => desktopOp<null>("window_set_fullscreen", { value }),
  setAlwaysOnTop: (value: boolean) => desktopOp<null>("window_set_always_on_top", { value }),
  isMaximized: () => desktopOp<boolean>("window_is_maximized"),
  openDialog: (opts: FileDialogOptions = {}) => desktopOp<string | null>("dialog_open", { ...opts }),
  saveDialog: (opts: FileDialogOptions = {}) => desktopOp<string | null>("dialog_save", { ...opts }),
  message: (message: string, title?: string) =>
    desktopOp<null>("dialog_message", title === undefined ? { message } : { title, message }),
  openUrl: (url: string) => desktopOp<null>("open_url", { url }),
  notificationPermission: () => desktopOp<NotificationPermission>("notification_permission"),
  notificationRequest: () => desktopOp<NotificationPermission>("notification_request"),
  notify: (title: string, body: string) => desktopOp<null>("notification_show", { title, body }),
  onResized: (cb: (payload: WindowResized) => void) => listenHost("window-resized", cb),
};
