// The Customers page (placeholder until the page itself is built).
import { PlaceholderPage } from "@/components/PlaceholderPage";

export default function Page() {
  return <PlaceholderPage title="Customers" subtitle="Waitlist, trial, paying, churned." />;
}
