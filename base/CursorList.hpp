#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

namespace vek {

// A doubly linked list of owned records that carries its own cursor. The armed flag makes
// the next cursor movement start from an end of the list: the standard walk is `reset`
// followed by `next` until it returns false. Algorithms whose result depends on the cursor
// protocol use it; plain iteration (range-for) leaves the cursor alone.
//
// Ownership: every element still held is destroyed by `clear` and by the destructor;
// `remove` and `detachAll` unlink without destroying (the caller takes the element over).
template <typename T> class CursorList {
    struct Node {
        Node* next = nullptr;
        Node* prev = nullptr;
        T* element = nullptr;
    };

  public:
    CursorList() = default;
    ~CursorList() { clear(); }
    CursorList(const CursorList&) = delete;
    CursorList& operator=(const CursorList&) = delete;
    CursorList(CursorList&& other) noexcept { takeFrom(other); }
    CursorList& operator=(CursorList&& other) noexcept {
        if (this != &other) {
            clear();
            takeFrom(other);
        }
        return *this;
    }

    // Arms the list; the cursor itself stays where it is.
    void reset() { armed_ = true; }

    // direction 1 forward, -1 backward, 0 tests; see the cursor protocol in the header
    // comment. Any other direction returns true and changes nothing.
    bool step(int direction) {
        if (direction != 1 && direction != -1 && direction != 0) return true;
        if (armed_) {
            cursor_ = direction == -1 ? tail_ : head_;
            armed_ = false;
            return true;
        }
        if (direction == 0) return cursor_ != nullptr;
        if (cursor_ == nullptr) return false;
        Node* to = direction == 1 ? cursor_->next : cursor_->prev;
        if (to == nullptr) return false;
        cursor_ = to;
        return true;
    }

    bool current(T*& out) {
        if (count_ == 0) return false;
        if (!step(0)) return false;
        out = cursor_->element;
        return true;
    }
    bool next(T*& out) { return step(1) && current(out); }
    bool previous(T*& out) { return step(-1) && current(out); }

    // The head element; the cursor does not move.
    bool first(T*& out) {
        if (head_ == nullptr) return false;
        out = head_->element;
        return true;
    }
    T* front() { return head_ ? head_->element : nullptr; }
    const T* front() const { return head_ ? head_->element : nullptr; }
    T* back() { return tail_ ? tail_->element : nullptr; }
    const T* back() const { return tail_ ? tail_->element : nullptr; }
    // The element under the cursor, or null; does not move the cursor.
    T* cursorElement() { return cursor_ ? cursor_->element : nullptr; }
    const T* cursorElement() const { return cursor_ ? cursor_->element : nullptr; }
    bool armed() const { return armed_; }

    void append(T* e) {
        Node* n = newNode(nullptr, tail_, e);
        if (tail_ == nullptr) {
            head_ = tail_ = cursor_ = n;
        } else {
            tail_->next = n;
            tail_ = n;
        }
        ++count_;
    }
    void append(std::unique_ptr<T> e) { append(e.release()); }

    void prepend(T* e) {
        if (head_ == nullptr) {
            append(e);
            return;
        }
        Node* n = newNode(head_, nullptr, e);
        head_->prev = n;
        head_ = n;
        ++count_;
    }

    void insertAfterCursor(T* e) {
        if (count_ == 0 || cursor_ == nullptr || armed_) {
            prepend(e);
            return;
        }
        Node* n = newNode(cursor_->next, cursor_, e);
        if (cursor_->next)
            cursor_->next->prev = n;
        else
            tail_ = n;
        cursor_->next = n;
        ++count_;
    }

    // Unlinks the first node holding e without destroying e. The cursor is not moved: a
    // caller that removes the element under the cursor resets before moving again.
    void remove(T* e) {
        for (Node* n = head_; n != nullptr; n = n->next) {
            if (n->element == e) {
                unlink(n);
                return;
            }
        }
    }

    bool seek(int index) {
        armed_ = false;
        cursor_ = head_;
        if (cursor_ == nullptr) return false;
        for (int i = 0; i < index; ++i) {
            if (cursor_->next == nullptr) return false;
            cursor_ = cursor_->next;
        }
        return true;
    }

    void seekElement(const T* e) {
        cursor_ = nullptr;
        for (Node* n = head_; n != nullptr; n = n->next) {
            if (n->element == e) {
                cursor_ = n;
                return;
            }
        }
    }

    int count() const { return count_; }
    bool empty() const { return count_ == 0; }

    void clear() {
        while (head_ != nullptr) {
            Node* n = head_;
            T* e = n->element;
            head_ = n->next;
            if (head_) head_->prev = nullptr;
            freeNode(n);
            --count_;
            delete e;
        }
        tail_ = cursor_ = nullptr;
        count_ = 0;
        releaseBlocks();
    }

    void detachAll() {
        while (head_ != nullptr) {
            Node* n = head_;
            head_ = n->next;
            freeNode(n);
        }
        tail_ = cursor_ = nullptr;
        count_ = 0;
        releaseBlocks();
    }

    // Lists of Vertex only: the first vertex from the head equal to the point (planar
    // distance at most 0.0001 mm), or null. The cursor does not move.
    template <typename P> T* findEqual(const P& point) {
        for (Node* n = head_; n != nullptr; n = n->next)
            if (n->element->equal(point)) return n->element;
        return nullptr;
    }
    template <typename P> const T* findEqual(const P& point) const {
        return const_cast<CursorList*>(this)->findEqual(point);
    }

    // Plain iteration over the elements; leaves the cursor alone. Iterating a const list
    // yields const elements.
    template <bool IsConst> class basic_iterator {
        using Element = std::conditional_t<IsConst, const T, T>;

      public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Element*;
        using reference = Element&;
        basic_iterator() = default;
        explicit basic_iterator(Node* n) : node_(n) {}
        // A mutable iterator converts to a const one, never the other way.
        template <bool C = IsConst, typename = std::enable_if_t<C>>
        basic_iterator(const basic_iterator<false>& o) : node_(o.node_) {}
        Element& operator*() const { return *node_->element; }
        Element* operator->() const { return node_->element; }
        Element* get() const { return node_->element; }
        basic_iterator& operator++() {
            node_ = node_->next;
            return *this;
        }
        basic_iterator operator++(int) {
            basic_iterator old = *this;
            node_ = node_->next;
            return old;
        }
        basic_iterator& operator--() {
            node_ = node_->prev;
            return *this;
        }
        bool operator==(const basic_iterator& o) const { return node_ == o.node_; }
        bool operator!=(const basic_iterator& o) const { return node_ != o.node_; }
        // The element held by the node after this one, or null.
        Element* nextElement() const { return node_->next ? node_->next->element : nullptr; }
        // Exchanges the records held by this node and the next one.
        void swapWithNext() requires(!IsConst) { std::swap(node_->element, node_->next->element); }

      private:
        friend class basic_iterator<!IsConst>;
        Node* node_ = nullptr;
    };
    using iterator = basic_iterator<false>;
    using const_iterator = basic_iterator<true>;

    iterator begin() { return iterator(head_); }
    iterator end() { return iterator(nullptr); }
    const_iterator begin() const { return const_iterator(head_); }
    const_iterator end() const { return const_iterator(nullptr); }

  private:
    void unlink(Node* n) {
        if (n->prev)
            n->prev->next = n->next;
        else
            head_ = n->next;
        if (n->next)
            n->next->prev = n->prev;
        else
            tail_ = n->prev;
        if (cursor_ == n) cursor_ = nullptr;
        freeNode(n);
        --count_;
        if (count_ == 0) releaseBlocks();
    }

    void takeFrom(CursorList& other) {
        head_ = std::exchange(other.head_, nullptr);
        tail_ = std::exchange(other.tail_, nullptr);
        cursor_ = std::exchange(other.cursor_, nullptr);
        count_ = std::exchange(other.count_, 0);
        armed_ = std::exchange(other.armed_, true);
        blocks_ = std::exchange(other.blocks_, nullptr);
        free_ = std::exchange(other.free_, nullptr);
        blockNodes_ = std::exchange(other.blockNodes_, FIRST_BLOCK_NODES);
    }

    // Node storage. Nodes come from blocks owned by the list, one allocation per block
    // instead of one per element: loading a million facets builds two lists of a million
    // nodes. A freed node is kept for reuse; the blocks go back when the list holds no node
    // any more. Under AddressSanitizer every node is its own allocation, so that a node used
    // after its removal is still caught.
#if defined(__SANITIZE_ADDRESS__)
    Node* newNode(Node* next, Node* prev, T* e) {
        return new Node{next, prev, e};
    }
    void freeNode(Node* n) {
        delete n;
    }
    void releaseBlocks() {}
#else
    Node* newNode(Node* next, Node* prev, T* e) {
        if (free_ == nullptr) grow();
        Node* n = free_;
        free_ = n->next;
        n->next = next;
        n->prev = prev;
        n->element = e;
        return n;
    }
    void freeNode(Node* n) {
        n->next = free_;
        free_ = n;
    }
    // A block is an array whose first node links the blocks and whose others are handed out.
    void grow() {
        const std::int32_t size = blockNodes_;
        if (blockNodes_ < LAST_BLOCK_NODES) blockNodes_ *= 2;
        Node* block = new Node[static_cast<std::size_t>(size) + 1];
        block[0].next = blocks_;
        blocks_ = block;
        for (std::int32_t i = size; i >= 1; --i)
            freeNode(&block[i]);
    }
    // Only while no node is in use.
    void releaseBlocks() {
        while (blocks_ != nullptr) {
            Node* next = blocks_[0].next;
            delete[] blocks_;
            blocks_ = next;
        }
        free_ = nullptr;
        blockNodes_ = FIRST_BLOCK_NODES;
    }
#endif

    static constexpr std::int32_t FIRST_BLOCK_NODES = 4;
    static constexpr std::int32_t LAST_BLOCK_NODES = 4096;

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    Node* cursor_ = nullptr;
    std::int32_t count_ = 0;
    bool armed_ = true;
    Node* blocks_ = nullptr;
    Node* free_ = nullptr;
    std::int32_t blockNodes_ = FIRST_BLOCK_NODES;
};

} // namespace vek
